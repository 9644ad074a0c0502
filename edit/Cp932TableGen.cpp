// Build step: asks the system conversion (glibc iconv "CP932") for every one- and
// two-byte code and every UTF-16 unit, and writes the tables of Cp932Tables.h as
// C++ source to the file named by its argument. Exits non-zero when the system conversion
// breaks an assumption of the bridge, so that a bad table never gets built in.
#include "Cp932Tables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "Cp932TableGen: %s\n", why.c_str());
    std::exit(1);
}

// Converts in whole through cd; false when it does not convert in whole.
bool Convert(iconv_t cd, const std::string& in, std::string& out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
        return false;
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1))
        return false;
    out.assign(buffer, dst);
    return true;
}

// The single UTF-16 unit that bytes decode to, or 0 when they do not decode to one.
char16_t DecodeOne(iconv_t cd, const std::string& bytes)
{
    std::string out;
    if (!Convert(cd, bytes, out) || out.size() != 2)
        return 0;
    return static_cast<char16_t>(
        static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
}

template<typename T> void Emit(std::FILE* file, const char* declaration, const std::vector<T>& table)
{
    std::fprintf(file, "%s = {", declaration);
    for (std::size_t i = 0; i < table.size(); ++i)
        std::fprintf(file, "%s0x%04X,", i % 16 == 0 ? "\n" : "", static_cast<unsigned>(table[i]));
    std::fprintf(file, "\n};\n\n");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        Fail("usage: Cp932TableGen OUTPUT.cpp");
    iconv_t decoder = iconv_open("UTF-16LE", "CP932");
    iconv_t encoder = iconv_open("CP932", "UTF-16LE");
    if (decoder == reinterpret_cast<iconv_t>(-1) || encoder == reinterpret_cast<iconv_t>(-1))
        Fail("the system has no CP932 conversion");

    auto isRaw = [](unsigned u) { return u >= Cp932RawByteBase && u < Cp932RawByteBase + 256u; };

    std::vector<char16_t> single(256);
    for (unsigned b = 0; b < 256; ++b) {
        if (Cp932IsLead(b)) {
            single[b] = Cp932LeadMark;
            continue;
        }
        const char16_t u = DecodeOne(decoder, std::string(1, static_cast<char>(b)));
        single[b] = (u != 0 || b == 0) ? u : static_cast<char16_t>(Cp932RawByteBase + b);
        if (b < 0x80 && single[b] != b)
            Fail("an ASCII byte does not decode to itself");
    }

    std::vector<char16_t> twoByte(Cp932DoubleSize);
    for (unsigned lead = 0; lead < 256; ++lead) {
        for (unsigned trail = 0; trail < 256 && Cp932IsLead(lead); ++trail) {
            std::string code {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t u = DecodeOne(decoder, code);
            if (u == 0)
                continue;
            if (!Cp932IsTrail(trail))
                Fail("a code with a trail byte outside 0x40-0xFC decodes");
            twoByte[Cp932DoubleIndex(lead, trail)] = u;
        }
    }

    constexpr std::uint16_t NoCode = 0xFFFF;
    std::vector<std::uint16_t> encode(65536, NoCode);
    for (unsigned u = 0; u < 65536; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        std::string out;
        if (!Convert(encoder, std::string {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}, out))
            continue;
        if (isRaw(u))
            Fail("a raw-byte character has a CP932 form");
        if (out.size() == 1)
            encode[u] = static_cast<unsigned char>(out[0]);
        else if (out.size() == 2 && Cp932IsLead(static_cast<unsigned char>(out[0]))
            && Cp932IsTrail(static_cast<unsigned char>(out[1])))
            encode[u] = static_cast<std::uint16_t>(
                static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
        else
            Fail("a character encodes to an unexpected byte sequence");
    }
    for (unsigned b = 0; b < 256; ++b)
        encode[Cp932RawByteBase + b] = static_cast<std::uint16_t>(b);

    // Every decoded character must write back, or the round trip would lose it.
    for (unsigned b = 0; b < 256; ++b) {
        if (single[b] != Cp932LeadMark && !isRaw(single[b]) && encode[single[b]] != b)
            Fail("a one-byte code does not write back as itself");
    }
    for (char16_t u : twoByte) {
        if (u != 0 && (isRaw(u) || u == Cp932LeadMark || encode[u] < 0x100 || encode[u] == NoCode))
            Fail("a two-byte code does not write back as a two-byte code");
    }

    iconv_close(decoder);
    iconv_close(encoder);

    // Written aside and renamed, so that a failed run leaves no half table behind.
    const std::string path = argv[1];
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file)
        Fail("cannot write " + temporary);
    std::fprintf(file, "// Generated by Cp932TableGen from the system CP932 conversion; do not edit.\n");
    std::fprintf(file, "#include \"Cp932Tables.h\"\n\n");
    Emit(file, "const char16_t Cp932SingleByte[256]", single);
    Emit(file, "const char16_t Cp932DoubleByte[Cp932DoubleSize]", twoByte);
    std::fprintf(file, "const unsigned char Cp932Encode[65536][2] = {");
    for (unsigned u = 0; u < 65536; ++u) {
        const unsigned code = encode[u];
        const unsigned first = code == NoCode ? 0xFF : code > 0xFF ? code >> 8 : code;
        const unsigned second = code == NoCode ? Cp932NoForm : code > 0xFF ? code & 0xFF : 0;
        std::fprintf(file, "%s{%u,%u},", u % 16 == 0 ? "\n" : "", first, second);
    }
    std::fprintf(file, "\n};\n");
    if (std::fclose(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        Fail("cannot write " + path);
    }
    return 0;
}
