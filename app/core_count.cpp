/*
 * Counts the CPUs this process's affinity mask allows, falling back to online processors, never
 * below one.
 */
#include "app/core_count.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

int CoreCount() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}
