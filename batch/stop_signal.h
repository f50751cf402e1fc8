#pragma once
// SIGINT and SIGTERM ask a batch to stop: it starts no more renders, ends the running ones
// and still writes what it did, instead of dying with nothing written.

// Catches the two signals from here on; a blocking call they interrupt returns EINTR.
void CatchStopSignals();

// The stop signal caught, or 0.
int StopSignal();
