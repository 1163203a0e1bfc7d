/*
 * Holds the CSS text for the web's pages and gives it out by reference through one function.
 */
#include "stylesheet.h"

namespace web {

const std::string& Stylesheet()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls copy nothing; C++ makes this first construction happen once even when
    // several threads call together. The raw string ends at the first closing parenthesis directly
    // followed by a double quote, so the CSS must not contain that pair. Class names in the
    // selectors must match those in the HTML.
    static const std::string css = R"(:root { color-scheme: light; --line: #c8ccd2; --accent: #1f4e8c; }
body { margin: 0; font: 15px/1.45 "DejaVu Sans", sans-serif; color: #1b1d21; background: #f6f7f9; }
header { display: flex; justify-content: space-between; align-items: center; padding: 0.6em 1.2em;
  background: var(--accent); color: #fff; }
header a { color: #fff; font-weight: bold; text-decoration: none; }
header .workshop { flex: 1; margin-left: 1.2em; opacity: 0.9; }
main { max-width: 70em; margin: 1.2em auto; padding: 0 1.2em; }
h1 { font-size: 1.4em; margin: 0.4em 0 0.8em; overflow-wrap: anywhere; }
h2 { font-size: 1.1em; margin-top: 1.4em; }
table { border-collapse: collapse; width: 100%; background: #fff; margin-bottom: 1em; }
th, td { text-align: left; padding: 0.35em 0.6em; border-bottom: 1px solid var(--line); vertical-align: top;
  overflow-wrap: anywhere; }
thead th { background: #e9ecf0; }
table.fields th { width: 16em; font-weight: normal; color: #4a4f57; }
tr.changed td { background: #fff4d6; font-weight: bold; }
a { color: var(--accent); }
form.search, form.login { margin-bottom: 1em; }
form.login { display: grid; gap: 0.8em; max-width: 22em; }
form.login label { display: grid; gap: 0.2em; }
input, button { font: inherit; padding: 0.3em 0.5em; }
button { cursor: pointer; }
form.signout { display: flex; gap: 0.6em; align-items: center; margin: 0; }
.alert { color: #8a1111; font-weight: bold; }
.notice { color: #1d5e20; }
nav.pages a { margin-right: 1em; }
)";
    return css;
}

}  // namespace web
