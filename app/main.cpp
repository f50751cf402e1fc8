#include "app/render_command.h"
#include "platform/process_heap.h"

int main(int argc, char** argv) {
  platform::PlaceHeapInLargePages();
  return RunRenderCommand(argc, argv);
}
