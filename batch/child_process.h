#pragma once
// A piece of work run in a child forked from a warm, single-threaded process: the child has
// everything loaded already, its crash, hang or exhaustion ends only itself, and what it
// returns reaches the parent through a pipe. The batch and the preview server both render so.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct ChildRender {
  pid_t pid = -1;
  int report_fd = -1;  // the child's report arrives here; end of file once it is whole or the child ended
};

// Forks the child, which runs work, writes what it returns to the pipe and ends; it dies with
// the parent. None when no process could be started.
std::optional<ChildRender> ForkReporter(const std::function<std::string()>& work);

// Reads what is there; false at end of file.
bool ReadSome(int fd, std::string& into);
void WriteWhole(int fd, const std::string& bytes);
int WaitForExit(pid_t pid);

// Why a child that gave no whole report ended: its signal or exit status.
std::string EndedWithoutReport(int status);
std::string TimeLimitReason(int seconds);

// Caps the address space the child may grow by, on top of what it inherited; 0 is none.
void LimitMemory(size_t limit_mib);

// Faults on request, for the isolation tests: with LAYOUT_RENDER_TEST_FAULTS set, a layout
// holding <!--test:crash--> or <!--test:hang--> does so. No real layout is affected, as none
// runs with the variable set.
void TestFault(const std::string& document);

// With LAYOUT_RENDER_TEST_FAULTS set, a layout holding <!--test:escape--> tries, once the
// render's sandbox is on, what hostile code in a library might: read /etc/passwd, write a
// file outside the render's outputs, open a network socket and run /bin/sh. The render's
// failure: how each attempt ended ("denied (reason)" or "ALLOWED"); empty for other layouts.
std::string TestEscape(const std::string& document);
