#pragma once
// The HTTP side of a render: the switches from a request's query parameters, and the answer's
// status, type and body.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "serve/render_wire.h"

using QueryParameters = std::multimap<std::string, std::string>;

// The parameters of a request target's query (what follows its first '?'), percent-decoded.
// Strict, so that no value is taken that the sender did not mean: every piece between '&'
// is NAME=VALUE with one '=' and a name, and every '%' starts a two-digit escape; otherwise
// the reason it is refused. A parameter given twice is kept twice, for the caller to refuse.
std::variant<QueryParameters, std::string> ParseQuery(std::string_view target);

// button_state (normal, hover, push, disable, select), dpi (96 to 192) and language (letters,
// digits, '_' and '-'); an absent one renders as the single render does without the switch.
// Anything else is the reason the request is refused.
std::variant<RenderAsk, std::string> AskFromQuery(const QueryParameters& query,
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
