#pragma once
// The preview server's HTTP side: the page and its assets, the render API and the change
// notifications, over one render zygote and one file watch.
//
//   GET  /                       the page
//   GET  /page.js, /page.css     its assets
//   POST /render?SWITCHES        the layout in the body → the PNG (image/png), or with
//                                "Accept: application/json" the picture, tree and warnings
//   GET  /layout                 the layout file the server was started with (404 without)
//   GET  /changes?after=A,L      waits until the skin or layout changed → {"any":A,"layout":L}
//   GET  /health                 whether renders work: 200 {"renders":"ok"}, or 503

#include <memory>

#include "serve/serve_options.h"

class FileWatch;
class RenderZygote;

class PreviewServer {
 public:
  PreviewServer(const ServeOptions& options, RenderZygote& zygote, FileWatch* watch);
  ~PreviewServer();

  // Binds the address; the port taken (the one asked, or a free one for 0), or -1.
  int Bind();
  // Serves until Stop; false when it could not.
  bool Serve();
  // From any thread.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
