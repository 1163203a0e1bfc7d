/*
 * Builds the HTML pages of the record as strings: sign-in, list of vehicles, one vehicle, one
 * entry, messages and certificate checks. A page function puts its body together from the small
 * builders for rows, tables and links, then hands it to Layout, which adds the head, the header
 * bar and the title. The builders take plain text and escape it as they write it, while the body
 * given to Layout is finished HTML. Captions are looked up in the page's language through
 * PageContext, and nothing is kept between calls.
 */
#include "pages.h"

#include "certificate.h"
#include "history.h"
#include "html_escape.h"
#include "translatable.h"

namespace web {

namespace {

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

std::string Escaped(const std::string& text) { return HtmlText(text); }

// "failed: E07" with the outcome's name in the page's language.
std::string OutcomeWords(const PageContext& page, const diag::HistoryEntry& entry)
{
    const std::string name = diag::OutcomeName(entry.outcome);
    const std::string text = diag::OutcomeText(entry);
    // Swaps the name at the front for its translation and keeps the tail: with the name "failed"
    // and the text "failed: E07", ": E07" stays. This needs OutcomeText to begin with exactly what
    // OutcomeName returns; a text shorter than the name would make substr throw.
    return page.language.Text("Outcome", name.c_str()) + text.substr(name.size());
}

// Gives nothing without a user, so Layout can call it for the sign-in page as well. Signing out is
// a POST that carries the page's form token in a hidden field.
std::string SignOutForm(const PageContext& page)
{
    if (page.user.empty()) return {};
    return "<form class=\"signout\" method=\"post\" action=\"/logout\">" + Escaped(page.user) +
           " <input type=\"hidden\" name=\"token\" value=\"" + Escaped(page.formToken) + "\"><button type=\"submit\">" +
           Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Sign out"))) + "</button></form>";
}

// `title` is plain text and is escaped here, in both places it appears. `body` goes in as it is,
// so the caller must have escaped all text inside it; escaping it again would show the tags as
// text.
std::string Layout(const PageContext& page, const std::string& title, const std::string& body)
{
    // An empty language code stands for English, but the lang attribute needs a real code.
    const std::string lang = page.languageCode.empty() ? "en" : page.languageCode;
    return "<!DOCTYPE html>\n<html lang=\"" + Escaped(lang) +
           "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           Escaped(title) + "</title><link rel=\"stylesheet\" href=\"/style.css\"></head><body><header><a href=\"/\">" +
           Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Workshop record"))) + "</a>" +
           (page.workshop.empty() ? "" : "<span class=\"workshop\">" + Escaped(page.workshop) + "</span>") + SignOutForm(page) +
           "</header><main><h1>" + Escaped(title) + "</h1>\n" + body + "</main></body></html>\n";
}

// Takes plain text only. A cell that holds a link has to be written out by hand, as in VanRow,
// because its tags would be escaped here.
std::string Cell(const std::string& text) { return "<td>" + Escaped(text) + "</td>"; }

// The captions are translation keys, not finished words. Callers mark them with QT_TRANSLATE_NOOP,
// which lets Qt's tools collect them but leaves them unchanged, and the lookup happens here.
std::string HeaderRow(const PageContext& page, const std::vector<const char*>& captions)
{
    std::string row = "<thead><tr>";
    for (const char* caption : captions) row += "<th>" + Escaped(page.Text(caption)) + "</th>";
    return row + "</tr></thead>";
}

std::string EntryLink(const diag::HistoryEntry& entry, const std::string& text)
{
    // The two parts need different encodings: UrlPart for the path, so that the id stays one
    // segment, and Escaped for the visible text.
    return "<a href=\"/entry/" + UrlPart(entry.uuid) + "\">" + Escaped(text) + "</a>";
}

std::string VehicleLink(const std::string& vehicle)
{
    return "<a href=\"/vehicle/" + UrlPart(vehicle) + "\">" + Escaped(vehicle) + "</a>";
}

std::string PcText(const diag::HistoryEntry& entry) { return entry.host; }

std::string VanRow(const PageContext& page, const WebEntry& van)
{
    const diag::HistoryEntry& e = van.server.entry;
    // One operand has to be a std::string, since two string literals cannot be added.
    return "<tr>" + std::string("<td>") + VehicleLink(e.vehicle) + "</td>" + Cell(van.fleet) + "<td>" +
           EntryLink(e, diag::CertificateTime(e, page.language)) + "</td>" + Cell(OutcomeWords(page, e)) +
           Cell(PcText(e)) + Cell(std::to_string(DaysSince(e.timeMs, page.nowMs))) + "</tr>\n";
}

// The current search is put back into the box, so it can be refined after the results appear. The
// form uses GET, which places the search in the address as the parameter q.
std::string SearchForm(const PageContext& page, const std::string& search)
{
    return "<form class=\"search\" method=\"get\" action=\"/\"><label>" +
           Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Search"))) +
           " <input type=\"search\" name=\"q\" maxlength=\"64\" value=\"" + Escaped(search) +
           "\"></label> <button type=\"submit\">" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Find"))) +
           "</button></form>\n";
}

std::string FieldsTable(const std::vector<diag::CertificateField>& fields)
{
    std::string table = "<table class=\"fields\">";
    for (const diag::CertificateField& f : fields) table += "<tr><th>" + Escaped(f.label) + "</th>" + Cell(f.value) + "</tr>";
    return table + "</table>\n";
}

std::string RegistersTable(const PageContext& page, const diag::Certificate& c)
{
    std::string table = "<table class=\"registers\">" +
                        HeaderRow(page, {QT_TRANSLATE_NOOP("RecordWeb", "Register"), QT_TRANSLATE_NOOP("RecordWeb", "Group"),
                                         QT_TRANSLATE_NOOP("RecordWeb", "Before"), QT_TRANSLATE_NOOP("RecordWeb", "After"),
                                         QT_TRANSLATE_NOOP("RecordWeb", "Changed")}) +
                        "<tbody>";
    for (const diag::CertificateRegisterRow& r : c.registers) {
        // A failed register shows the failed mark even when it also changed; the row gets the
        // "changed" class in both cases.
        const std::string mark = r.failed ? diag::kFailedMark : r.changed ? diag::kChangedMark
                                                                          : "";
        table += std::string(r.changed || r.failed ? "<tr class=\"changed\">" : "<tr>") + Cell(r.name) + Cell(r.group) +
                 Cell(r.before) + Cell(r.after) + Cell(mark) + "</tr>";
    }
    return table + "</tbody></table>\n<p>" + Escaped(c.registersNote) + "</p>\n";
}

}  // namespace

// Percent-encodes text for one segment of a path. Letters, digits and - . _ ~ stay, and all other
// bytes are encoded, the slash among them: "A/B 1" becomes "A%2FB%201". Text in UTF-8 is encoded
// byte by byte, so a two-byte letter takes six characters.
std::string UrlPart(const std::string& text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // isalnum follows the C locale setting and may accept bytes above 0x7F, so the second test
        // keeps those out of the address.
        if (std::isalnum(b) != 0 && b < 0x80) {
            out += c;
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High half first: the byte 0x2F gives "2" and then "F".
            out += kDigits[b >> 4];
            out += kDigits[b & 0x0F];
        }
    }
    return out;
}

// Counts full spans of 24 hours, not calendar days: 47 hours give 1. An entry dated later than
// `nowMs`, as when two clocks differ, gives 0 and not a negative number.
std::int64_t DaysSince(std::int64_t timeMs, std::int64_t nowMs) { return nowMs > timeMs ? (nowMs - timeMs) / kMsPerDay : 0; }

// The hidden field carries `loginToken`, which is passed separately from the page's own form
// token. `message` is plain text in the page's language, and an empty one leaves the alert out.
std::string LoginPage(const PageContext& page, const std::string& loginToken, const std::string& message)
{
    std::string body;
    if (!message.empty()) body += "<p class=\"alert\" role=\"alert\">" + Escaped(message) + "</p>\n";
    body += "<form class=\"login\" method=\"post\" action=\"/login\"><input type=\"hidden\" name=\"token\" value=\"" +
            Escaped(loginToken) + "\"><label>" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "User"))) +
            " <input name=\"user\" autocomplete=\"username\" required maxlength=\"63\"></label><label>" +
            Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Password"))) +
            " <input name=\"password\" type=\"password\" autocomplete=\"current-password\" required maxlength=\"256\">"
            "</label><button type=\"submit\">" +
            Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Sign in"))) + "</button></form>\n";
    return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Sign in")), body);
}

std::string VansPage(const PageContext& page, const std::vector<WebEntry>& vans, const std::string& search)
{
    // The form comes before the test for an empty list, so a search that finds nothing can be
    // changed on the same page.
    std::string body = SearchForm(page, search);
    if (vans.empty()) {
        body += "<p>" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "No vehicles found."))) + "</p>\n";
    } else {
        body += "<table class=\"vans\">" +
                HeaderRow(page, {QT_TRANSLATE_NOOP("RecordWeb", "Vehicle"), QT_TRANSLATE_NOOP("RecordWeb", "Fleet"),
                                 QT_TRANSLATE_NOOP("RecordWeb", "Last entry"), QT_TRANSLATE_NOOP("RecordWeb", "Outcome"),
                                 QT_TRANSLATE_NOOP("RecordWeb", "PC"), QT_TRANSLATE_NOOP("RecordWeb", "Days since")}) +
                "<tbody>\n";
        for (const WebEntry& van : vans) body += VanRow(page, van);
        body += "</tbody></table>\n";
    }
    return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Vehicles")), body);
}

// `pageNumber` counts from 0 and the entries arrive already cut to that page. Page 0 has no link
// to newer entries, and page 2 links to ?page=1 and, if `entries.more` is set, to ?page=3.
std::string VehiclePage(const PageContext& page, const std::string& vehicle, int pageNumber, const EntryPage& entries)
{
    std::string body = "<table class=\"entries\">" +
                       HeaderRow(page, {QT_TRANSLATE_NOOP("RecordWeb", "Date"), QT_TRANSLATE_NOOP("RecordWeb", "Fleet"),
                                        QT_TRANSLATE_NOOP("RecordWeb", "Outcome"), QT_TRANSLATE_NOOP("RecordWeb", "Request"),
                                        QT_TRANSLATE_NOOP("RecordWeb", "PC")}) +
                       "<tbody>\n";
    for (const WebEntry& w : entries.entries) {
        const diag::HistoryEntry& e = w.server.entry;
        body += "<tr><td>" + EntryLink(e, diag::CertificateTime(e, page.language)) + "</td>" + Cell(w.fleet) +
                Cell(OutcomeWords(page, e)) + Cell(e.request) + Cell(PcText(e)) + "</tr>\n";
    }
    body += "</tbody></table>\n<nav class=\"pages\">";
    // Goes into the href without Escaped: UrlPart leaves no character that HTML treats specially,
    // and the rest is fixed text and a number.
    const std::string base = "/vehicle/" + UrlPart(vehicle) + "?page=";
    if (pageNumber > 0) {
        body += "<a href=\"" + base + std::to_string(pageNumber - 1) + "\">" +
                Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Newer entries"))) + "</a> ";
    }
    if (entries.more) {
        body += "<a href=\"" + base + std::to_string(pageNumber + 1) + "\">" +
                Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Older entries"))) + "</a>";
    }
    body += "</nav>\n";
    return Layout(page, vehicle, body);
}

// The wording of the sections, the registers and the outcome comes from MakeCertificate. Vehicle
// and fleet are taken from the entry itself, the vehicle as a link back to its page.
// `verifyAddress` serves both as link target and as visible text, so it has to arrive as a
// complete address.
std::string EntryPageHtml(const PageContext& page, const WebEntry& entry, const std::string& verifyAddress)
{
    const diag::HistoryEntry& e = entry.server.entry;
    const diag::Certificate c = diag::MakeCertificate(e, {}, page.language);
    std::string body;
    // Alert and notice are optional; without these tests an empty box would be shown.
    if (!c.alert.empty()) body += "<p class=\"alert\">" + Escaped(c.alert) + "</p>\n";
    if (!c.notice.empty()) body += "<p class=\"notice\">" + Escaped(c.notice) + "</p>\n";
    body += "<table class=\"fields\"><tr><th>" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Vehicle"))) +
            "</th><td>" + VehicleLink(e.vehicle) + "</td></tr><tr><th>" +
            Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Fleet"))) + "</th>" + Cell(entry.fleet) + "</tr></table>\n";
    for (const diag::CertificateSection& section : c.sections) {
        body += "<h2>" + Escaped(section.title) + "</h2>\n" + FieldsTable(section.fields);
    }
    body += "<h2>" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Registers before and after"))) + "</h2>\n" +
            RegistersTable(page, c);
    body += "<p class=\"outcome\">" + Escaped(c.outcome) + "</p>\n<p><a href=\"/entry/" + UrlPart(e.uuid) +
            "/certificate.pdf\">" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Certificate (PDF)"))) + "</a></p>\n" +
            "<p class=\"check\">" + Escaped(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Checked at"))) + " <a href=\"" +
            Escaped(verifyAddress) + "\">" + Escaped(verifyAddress) + "</a></p>\n";
    return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Entry")) + " " + e.uuid, body);
}

// `title` is a translation key and is looked up here, whereas `message` is shown as given and must
// already be in the page's language.
std::string MessagePage(const PageContext& page, const char* title, const std::string& message)
{
    return Layout(page, page.Text(title), "<p>" + Escaped(message) + "</p>\n");
}

// Shows the result of checking a certificate. The first three kinds return early and show none of
// the entry's fields; a changed record gives only the time of the change.
std::string VerifyPage(const PageContext& page, const VerifyAnswer& answer)
{
    using Kind = VerifyAnswer::Kind;
    if (answer.kind == Kind::kNoSuchCertificate) {
        return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "No such certificate")), "");
    }
    if (answer.kind == Kind::kNotOffered) {
        return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Certificates are not checked here")), "");
    }
    if (answer.kind == Kind::kChanged) {
        // The time is filled in after the translation, because %1 may stand elsewhere in another
        // language. Escaping follows last and so covers the sentence and the time together.
        const std::string when = diag::FillIn(page.Text(QT_TRANSLATE_NOOP("RecordWeb", "The record changed on %1.")),
                                              {answer.changedTime});
        return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "This certificate does not match the record")),
                      "<p class=\"alert\">" + Escaped(when) + "</p>\n");
    }
    // Whatever kind is left is shown as a match, so a new kind needs its own branch above this
    // line.
    const diag::HistoryEntry& e = answer.entry.server.entry;
    const std::vector<diag::CertificateField> fields = {
        {page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Vehicle")), e.vehicle},
        {page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Fleet")), answer.entry.fleet},
        {page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Date")), diag::CertificateTime(e, page.language)},
        {page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Workshop")), answer.workshop},
        {page.Text(QT_TRANSLATE_NOOP("RecordWeb", "PC")), PcText(e)},
        {page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Outcome")), OutcomeWords(page, e)}};
    return Layout(page, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "This certificate matches the record")),
                  FieldsTable(fields));
}

}  // namespace web
