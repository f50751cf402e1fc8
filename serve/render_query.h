#pragma once
// The HTTP side of a render: the switches from a request's query parameters, and the answer's
// status, type and body.

#include <map>
#include <string>
#include <variant>

#include "serve/render_wire.h"

// button_state (normal, hover, push, disable, select), dpi (96 to 192) and language (letters,
// digits, '_' and '-'); an absent one renders as the single render does without the switch.
// Anything else is the reason the request is refused.
std::variant<RenderAsk, std::string> AskFromQuery(const std::multimap<std::string, std::string>& query,
                                                  std::string document);

struct HttpAnswer {
  int status = 200;
  std::string content_type;
  std::string body;
};

// The PNG itself, or with as_json the picture (base64), its tree and its warnings (each with
// the layout's line it names, when it names one). A failure is its status and message.
HttpAnswer AnswerFor(const RenderAnswer& answer, bool as_json);

// The line of the edited layout a warning names ("-:7:3: warning: ..."), or 0.
int WarningLine(const std::string& warning);
