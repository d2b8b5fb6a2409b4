// The minisign formats as a signer writes them.
#include "signing.h"

#include <stdexcept>
#include <vector>

namespace tavrel_test {

namespace {

std::string bytes_of(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string hex(const std::array<unsigned char, 8>& id) {
    std::string out(17, '\0');
    sodium_bin2hex(out.data(), out.size(), id.data(), id.size());
    out.pop_back();
    return out;
}

std::string signature_of(const std::string& message, const unsigned char* secret) {
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secret);
    return bytes_of(sig.data(), sig.size());
}

}  // namespace

std::string base64(const std::string& bytes) {
    std::vector<char> out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    return out.data();
}

SigningKey::SigningKey() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    crypto_sign_keypair(public_.data(), secret_.data());
    randombytes_buf(key_id_.data(), key_id_.size());
}

std::string SigningKey::public_key_file() const {
    std::string line = base64("Ed" + bytes_of(key_id_.data(), 8) +
                              bytes_of(public_.data(), public_.size()));
    return base64("untrusted comment: minisign public key: " + hex(key_id_) + "\n" + line + "\n");
}

std::string SigningKey::sign(const std::string& data, bool prehashed,
                             const std::string& trusted_comment) const {
    std::string message = data;
    if (prehashed) {
        std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
        crypto_generichash(digest.data(), digest.size(),
                           reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
        message = bytes_of(digest.data(), digest.size());
    }
    std::string sig = signature_of(message, secret_.data());
    std::string global = signature_of(sig + trusted_comment, secret_.data());
    std::string line = base64(std::string(prehashed ? "ED" : "Ed") + bytes_of(key_id_.data(), 8) + sig);
    return base64("untrusted comment: signature from minisign secret key\n" + line +
                  "\ntrusted comment: " + trusted_comment + "\n" + base64(global) + "\n");
}

}  // namespace tavrel_test
