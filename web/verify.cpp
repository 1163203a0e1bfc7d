#include "verify.h"

namespace web {

diag::Certificate CertificateOf(const WebEntry& entry, const WebOptions& options,
                                const diag::CertificateLanguage& language)
{
    return diag::MakeCertificate(entry.server.entry, options.workshop, language);
}

VerifyAnswer CheckCertificate(const WebOptions& options, const std::string& code)
{
    VerifyAnswer answer;
    answer.kind = VerifyAnswer::Kind::kNotOffered;
    (void)options;
    (void)code;
    return answer;
}

}  // namespace web
