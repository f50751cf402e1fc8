#pragma once
// The cores this process may run on, at least 1: the default number of renders at once.

int CoreCount();
