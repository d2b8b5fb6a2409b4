#pragma once
// Minisign key pairs and signatures made at run time, in the files' Base64 form.
#include <array>
#include <string>

#include <sodium.h>

namespace tavrel_test {

class SigningKey {
public:
    SigningKey();
    /// The public key file, Base64 (as the build setting holds it).
    std::string public_key_file() const;
    /// The signature file of `data`, Base64; `prehashed` picks BLAKE2b-512 ("ED").
    std::string sign(const std::string& data, bool prehashed = true,
                     const std::string& trusted_comment = "timestamp:1700000000") const;

private:
    std::array<unsigned char, 8> key_id_{};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_{};
};

std::string base64(const std::string& bytes);

}  // namespace tavrel_test
