#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sparvo::testing {

// A certification service on 127.0.0.1 for tests. It checks each request's signature with its
// signing key and answers as told: an adult, a minor, an invalid identity, text that is not JSON,
// or never (a stall, released when the service stops). A request whose signature does not match
// is refused as invalid. It keeps the bodies it received.
class CertificationService {
public:
    enum class Answer { Adult, Minor, Invalid, Garbage, Stall };

    CertificationService(std::string signingKey, std::string packageName, std::string distinctId);
    ~CertificationService();
    CertificationService(const CertificationService&) = delete;
    CertificationService& operator=(const CertificationService&) = delete;

    std::string BaseUrl() const;
    void AnswerWith(Answer answer);
    std::vector<std::string> bodies() const;
    // Requests whose signature did not match.
    int refusedSignatures() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sparvo::testing
