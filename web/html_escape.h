#pragma once
// The one way any text reaches a page: every text from the record, a
// request or a translation passes through HtmlText before it is written
// into HTML, as element text or as a quoted attribute value.

#include <string>
#include <string_view>

namespace web {

// `text` safe inside an element or a double- or single-quoted attribute:
// & < > " ' become character references, bytes that are not UTF-8 become
// U+FFFD, and control characters other than tab and line feed (and the
// bidirectional controls, which could reorder what the page shows around
// them) become U+FFFD too.
std::string HtmlText(std::string_view text);

}  // namespace web
