/*
 * Checks the hashing chain from the bottom up: SHA-256, HMAC-SHA-256 on top of it, Base64 text,
 * and the content signatures that combine them. Most expected values are fixed published or
 * independently computed ones, so an error shared by two layers still shows. The C-style hash
 * functions take lengths in bits, while Base64 and ContentSignature take bytes, which is why some
 * calls multiply by 8. The helpers at the top turn digests into hex text and build repeatable
 * input.
 */
#include "wbr/storage/Base64.h"
#include "wbr/storage/ContentSignature.h"
#include "wbr/storage/HmacSha256.h"
#include "wbr/storage/Sha256.h"

#include "wbrn/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives two lowercase digits per byte, so 0x0a becomes "0a". `pair` has room for the two digits
// and the terminating nul that snprintf writes.
std::string hex(const unsigned char* bytes, std::size_t count)
{
    std::string text;
    char pair[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

std::string unhex(const std::string& text)
{
    std::string bytes;
    // Reads two digits at a time: "0102" gives the bytes 1 and 2. The `i + 1` bound keeps an empty
    // text from entering the loop and passes over a lone last digit.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

// Byte i is (i * multiplier + offset) modulo 256. With 7 and 1 the bytes run 1, 8, 15 and so on,
// and byte 37 wraps from 260 to 4. Varied bytes expose blocks that are swapped or read twice,
// which a run of one character could hide.
std::string pattern(std::size_t count, int multiplier, int offset)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>((static_cast<int>(i) * multiplier + offset) & 0xff);
    return bytes;
}

std::string sha256Hex(const std::string& message)
{
    unsigned char digest[32];
    // The length is passed in bits as 32 bits, so messages must stay below 512 MiB. The longest
    // one here, a million bytes, is 8,000,000 bits.
    sha256(digest, message.data(), static_cast<std::uint32_t>(message.size() * 8));
    return hex(digest, sizeof digest);
}

} // namespace

TEST(Sha256, KnownAnswers)
{
    struct Case {
        const char* name;
        std::string message;
        const char* digest;
    };
    // SHA-256 padding adds one marker byte and an 8-byte length. A 55-byte message therefore fills
    // one 64-byte block exactly (55 + 1 + 8), and 56 bytes spill into a second. The 119 and 120
    // byte cases meet the same edge one block later, as 119 + 1 + 8 = 128.
    const Case cases[] = {
        // FIPS 180-4 examples.
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896 bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstn"
         "opqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"a million a", repeated('a', 1000000), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Padding boundaries: the length field fits, just fits, or needs an extra block.
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"55 bytes", pattern(55, 7, 1), "16fa57a0a3423a715d594516339f36189d6b5f93754a9714fef202616a9fabfe"},
        {"56 bytes", pattern(56, 7, 1), "c37b44e5f1b18554b36966f4f8e08bfbf3164c4b6c10374d12d89850892073c5"},
        {"63 bytes", pattern(63, 7, 1), "bbba992d2c85af960fb2987a1fd05e0aa82a3db3c740dd8982a9e273b75e36a3"},
        {"64 bytes", pattern(64, 7, 1), "66bd4633ed6f71c4ecfa4763bf7ba1c8ec7612de9aa6c0578a7b675207c71e0b"},
        {"119 bytes", pattern(119, 7, 1), "a3ed307b730fa77c07531300c6e4a282330011d4d4caf6bb7b63ae05950f4b66"},
        {"120 bytes", pattern(120, 7, 1), "8e3b15d9fea7472655aa069620b7f8c2e55ee1499f763200a7515fe826e99d20"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.message), c.digest) << c.name;
}

TEST(Sha256, WordHelpers)
{
    // The low byte 0x78 leaves on the right and comes back at the top. The zero count below
    // matters because a rotation written with a left shift by 32 - n would shift by the full
    // width, which C++ leaves undefined.
    EXPECT_EQ(rotr32(0x12345678u, 8), 0x78123456u);
    EXPECT_EQ(rotr32(0x80000001u, 1), 0xc0000000u);
    EXPECT_EQ(rotr32(0xdeadbeefu, 0), 0xdeadbeefu);
    EXPECT_EQ(change_endian32(0x11223344u), 0x44332211u);
}

// RFC 4231, test cases 1 to 7 (case 5 compares the first 128 bits, as the RFC truncates it).
TEST(HmacSha256, Rfc4231)
{
    const std::string testText = "Test Using Larger Than Block-Size Key - Hash Key First";
    const std::string longText = "This is a test using a larger than block-size key and a larger than block-size data. "
                                 "The key needs to be hashed before being used by the HMAC algorithm.";
    struct Case {
        int number;
        std::string key;
        std::string data;
        const char* mac;
    };
    // Cases 6 and 7 use 131-byte keys, longer than the 64-byte block, so HMAC replaces the key by
    // its digest first. The shorter keys are padded with zeros instead.
    const Case cases[] = {
        {1, repeated('\x0b', 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {2, "Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {3, repeated('\xaa', 20), repeated('\xdd', 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {4, unhex("0102030405060708090a0b0c0d0e0f10111213141516171819"), repeated('\xcd', 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {5, repeated('\x0c', 20), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
        {6, repeated('\xaa', 131), testText, "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {7, repeated('\xaa', 131), longText, "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        unsigned char mac[32];
        hmac_sha256(mac, c.key.data(), static_cast<std::uint16_t>(c.key.size() * 8), c.data.data(),
                    static_cast<std::uint32_t>(c.data.size() * 8));
        const std::string expected = c.mac;
        // Compares only as many bytes as the expected text describes: 32 digits mean 16 bytes for
        // case 5, and 64 digits mean all 32 bytes for the others.
        EXPECT_EQ(hex(mac, expected.size() / 2), expected) << "case " << c.number;
    }
}

// The incremental calls must run in the order init, nextBlock for each full 64 bytes, lastBlock,
// final. The 200 bytes split into 64 + 64 + 72, so lastBlock gets more than one block and has to
// process a full one before it pads the remaining 8 bytes.
TEST(HmacSha256, IncrementalFormMatchesTheOneShot)
{
    const std::string key = repeated('\xaa', 131);
    const std::string data = pattern(200, 3, 9);
    unsigned char oneShot[32];
    hmac_sha256(oneShot, key.data(), static_cast<std::uint16_t>(key.size() * 8), data.data(),
                static_cast<std::uint32_t>(data.size() * 8));

    hmac_sha256_ctx_t context;
    hmac_sha256_init(&context, key.data(), static_cast<std::uint16_t>(key.size() * 8));
    hmac_sha256_nextBlock(&context, data.data());
    hmac_sha256_nextBlock(&context, data.data() + 64);
    hmac_sha256_lastBlock(&context, data.data() + 128, (200 - 128) * 8);
    unsigned char incremental[32];
    hmac_sha256_final(incremental, &context);
    EXPECT_EQ(hex(incremental, 32), hex(oneShot, 32));
}

TEST(Base64, Rfc4648Vectors)
{
    // The lengths cover all remainders modulo 3, giving two, one or no '=' signs. The last case
    // uses bytes above 0x7f, which go wrong if treated as signed: ff fe fd splits into the 6-bit
    // values 63, 63, 59, 61, or "//79". strlen works because no input contains a nul.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [data, text] : cases) EXPECT_EQ(Base64::encode(data, std::strlen(data)), text) << text;
}

TEST(ContentSignature, KeysOfAnySize)
{
    // Reference values from an independent HMAC-SHA-256; the 10000-byte key is beyond what a
    // 16-bit bit count can describe.
    const std::string hugeKey = pattern(10000, 13, 5);
    // The huge key is 80000 bits long, which would wrap to 14464 in 16 bits and give a different
    // result.
    const std::string message = "long key message";
    EXPECT_EQ(ContentSignature::hmacBase64(hugeKey, message.data(), message.size()),
              "NSofmP4b7h7+gwmZx3e1D9wDvF1yQ3UBbVFC+mhDlj0=");
    const std::string data = repeated('m', 200);
    EXPECT_EQ(ContentSignature::hmacBase64(repeated('k', 100), data.data(), data.size()),
              "prym9EghZ+7/rcBEmjRsIf/o+WF37O7K6xgrYQ9hKMg=");
}

TEST(ContentSignature, SignsUnderKeyAndSecret)
{
    const std::string data = "payload";
    const std::string signature = ContentSignature::hmacForKeyAndData(data.data(), "file.plist", 7);
    // A 32-byte MAC is ten groups of three bytes plus two left over, so its Base64 text has 44
    // characters and ends in a single '='.
    EXPECT_EQ(signature.size(), ContentSignature::kLength);
    EXPECT_EQ(signature.back(), '=');
    EXPECT_NE(signature, ContentSignature::hmacForKeyAndData(data.data(), "other.plist", 7));
    EXPECT_EQ(signature,
              ContentSignature::hmacBase64(std::string("file.plist") + wbrn::settings::kSigningSecret, data.data(), 7));
    // A negative size, or null data with a positive size, gives an empty string instead of a
    // signature. Null with size 0 counts as empty data and is signed normally.
    EXPECT_EQ(ContentSignature::hmacForKeyAndData(data.data(), "file.plist", -1), "");
    EXPECT_EQ(ContentSignature::hmacForKeyAndData(nullptr, "file.plist", 3), "");
    EXPECT_EQ(ContentSignature::hmacForKeyAndData(nullptr, "file.plist", 0).size(), ContentSignature::kLength);
}

TEST(ContentSignature, MatchesComparesEveryByte)
{
    EXPECT_TRUE(ContentSignature::matches("abc=", "abc="));
    EXPECT_FALSE(ContentSignature::matches("abc=", "abd="));
    // A signature cut short must not match as a prefix, so the lengths have to agree as well as
    // the characters.
    EXPECT_FALSE(ContentSignature::matches("abc=", "abc"));
    EXPECT_FALSE(ContentSignature::matches("", "a"));
    EXPECT_TRUE(ContentSignature::matches("", ""));
}
