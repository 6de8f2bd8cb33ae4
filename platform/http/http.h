// Plain web requests (a profile page, a picture) over libcurl, off the main thread, and the rule
// for which addresses the app fetches at all.
//
//   HttpClient      requests whose completions run on the main thread (http_client.h)
//   isWebAddress    plain web addresses only; anything else is refused before a request
//   parseJsonBody   a JSON answer read within size and nesting limits (json_body.h)
#pragma once

#include "platform/http/internal/http_client.h"
#include "platform/http/internal/json_body.h"
#include "platform/http/internal/web_address.h"
