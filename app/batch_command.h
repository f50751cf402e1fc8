#pragma once
// "layout-render batch": many layouts × a variant matrix → a folder of pictures and a summary.

// argv starts at "batch". 0 when every picture was made, 1 when any failed, 2 when the batch
// was refused before any render (bad switches, inputs or output folder).
int RunBatchCommand(int argc, const char* const* argv);
