/*
 * Decides from a device's model string whether the phone is listed as having a notch. Brands holds
 * the raw table, and Phones flattens it once into one entry per row, with the brand as the first
 * token. DeviceWithNotch lowercases the model and tries the entries through RowMatches until one
 * fits. Matching works on substrings, so the order in which tokens are tried matters, and
 * SortByLength sets it.
 */
#include "game/interface/framework/NotchManager.h"

#include <algorithm>
#include <cctype>

namespace Interface {
namespace {

// One maker and its models. The name becomes a token of each row, so a model string has to contain
// the brand as well as the row's own tokens.
struct Brand {
    const char* name;
    // Each row's model tokens, separated by single spaces.
    std::vector<const char*> rows;
};

// The known phones with a notch, by brand; duplicate rows are kept as they were collected.
const std::vector<Brand>& Brands() {
    // A space in a row separates tokens that are searched for one by one: "Mi 8" needs "mi" and
    // "8" anywhere in the model, while "M1808D2" has to appear in one piece. Letter case is free,
    // since both sides are lowercased before the search.
    static const std::vector<Brand> brands = {
        {"XIAOMI",
         {
             "Mi 8",
             "M1808D2",
             "Play",
             "Redmi Note 6 Pro",
             "Redmi 7",
             "Poco F1",
             "M1805E10",
             "Mi A2 Lite",
             "M1805D1",
             "Redmi 6 Pro",
         }},
        {"HUAWEI",
         {
             "Y 7 2019", "DUB LX",      "Enjoy 9",      "DUB AL",   "DUB TL",    "Y MAX",
             "Y 9 DUAL", "JKM TL00",    "JKM LX",       "JKM AL00", "Enjoy Max", "Enjoy 9 Plus",
             "Y 9",      "Maimang 7",   "Mate 20 Lite", "SNE AL00", "SNE LX",    "P SMART",
             "INE LX",   "NOVA 3 DUAL", "PAR LX",       "PAR AL00", "PAR LX",    "PAR TL",
             "INE LX",   "NOVA 3",      "PAR LX",       "P 20",     "EML L",     "EML AL",
             "CLT L",    "CLT AL0",     "ANE AL",       "ANE LX",   "ANE TL",    "NOVA 3",
         }},
        {"HONOR",
         {
             "10 GT", "View 10 Lite", "JSN AL00", "JSN TL00", "JSN L",   "8 C", "BKK TL00",
             "8 X",   "ARE AL00",     "JSN AL00", "JSN TL",   "JSN L21", "9",   "LLD AL20",
             "PLAY",  "10",           "COR AL00", "COL AL",   "COL TL",
         }},
        {"ALCATEL",
         {
             "3",
             "5053",
             "5039",
             "5 V",
         }},
        {"LENOVO",
         {
             "S 5",
             "L58091",
             "Z 5",
         }},
        {"ASUS",
         {
             "Zenfone Max M2",
             "Zenfone Max Shot",
             "ZB634KL",
             "ZenFone 5",
             "ZS621KL",
             "ZB633KL",
             "ZB631KL",
             "ZB630KL",
             "ZE620KL",
             "ZS620KL",
             "Z01R",
             "Z01QD",
         }},
        {"ZTE",
         {
             "Blade A 7",
             "A 7000",
             "Axon 9 PRO",
         }},
        {"REALME",
         {
             "C 1",
             "U 1",
             "2",
         }},
        {"MICROMAX",
         {
             "INFINITY N 11",
             "INFINITY N 12",
         }},
        {"BLU",
         {
             "VIVO ONE PLUS",
             "VIVO XL 4",
             "VIVO XI",
         }},
        {"INFINIX",
         {
             "ZERO 6",
             "6 X",
             "S 3 X",
         }},
        {"TECNO",
         {
             "Pouvoir 3",
             "CAMON 11",
         }},
        {"WIKO",
         {
             "VIEW 2",
         }},
        {"PANASONIC",
         {
             "ELUGA Z 1 PRO",
             "ELUGA X 1 PRO",
         }},
        {"SAMSUNG",
         {
             "Galaxy M 30",
             "SM-M305F/DS",
             "SM-M305FN/DS",
             "SM-M305G/DS",
             "SM-M305M/DS",
             "M305M",
             "Galaxy A 40 S",
             "Galaxy M 20",
             "SM-M205F/DS",
             "SM-M205FN/DS",
             "SM-M205G/DS",
             "M205",
             "Galaxy M 10",
             "SM-M105F/DS",
             "SM-M105G/DS",
             "SM-M105Y/DS",
             "SM-M105M",
             "M105",
         }},
        {"LG",
         {
             "Q 9",
             "LM Q925",
             "V 40 THIN Q",
             "V405QA7",
             "LMV405EBW",
             "G 7",
             "X 5",
             "G710N",
             "LMG710EM",
             "X SCREEN",
             "K 500",
         }},
        {"NOKIA",
         {
             "7.1",
             "6.1",
             "X 6",
             "5.1",
             "X 5",
         }},
        {"Motorola",
         {
             "One",
             "P 30",
         }},
        {"Sharp",
         {
             "Aquos D 10",
             "Aquos C 10",
             "Aquos S 3",
             "Aquos R 2",
             "FS8018",
         }},
        {"VIVO",
         {
             "Y 90",
             "Y 89",
             "V1730EA",
             "Y 93",
             "Y 95",
             "U 1",
             "V 1807",
             "Z 1",
             "V 1818",
             "Y 91",
             "Y 81",
             "Z 3",
             "V 1813",
             "V 11",
         }},
        {"OPPO",
         {
             "A 7",  "PCDM00", "PCDT00",  "A X 7",   "CPH1901", "A 5 S", "A X 5 S", "CPH1909",
             "R 15", "PBCM10", "R X 17",  "R 17",    "CPH1877", "K 1",   "PBCT10",  "PBCM10",
             "A 7",  "F 9",    "CPH1823", "CPH1828", "CPH1881", "A 3",   "CPH1803", "PADT00",
             "A 5",  "PADM00", "A X 5",   "CPH1851", "F 7",     "R 15",  "PACM00",  "PACT00",
         }},
        {"KRUGER",
         {
             "MATZ Live 7",
             "MATZ KM0461 B",
         }},
        {"BLACKVIEW",
         {
             "BV 9600",
             "BV 9700",
             "A 60",
             "A 30",
         }},
        {"CUBOT",
         {
             "P 20",
         }},
        {"DOOGEE",
         {
             "X 90",
             "N 10",
             "S 90",
             "Y 7",
             "B L 5500",
             "X 70",
         }},
        {"MYPHONE",
         {
             "PRIME 3",
         }},
    };
    return brands;
}

// Cuts the text at spaces and drops empty pieces, so leading, trailing or doubled spaces yield no
// token: "S 3 X" gives "S", "3" and "X". An empty text gives an empty list.
std::vector<std::string> SplitTokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further space find returns npos, which min turns into the text's length. The
        // last token then ends with the text, and start moves past it and ends the loop.
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) {
            tokens.emplace_back(text.substr(start, space - start));
        }
        start = space + 1;
    }
    return tokens;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects the model in lower case. For INFINIX "6 X" and the model "infinix x6", "infinix" goes
// first and leaves " x6", then "6" leaves " x", then "x" is found: 3 of 3, a match. For "infinix
// 6" the "x" is missing, so 2 of 3 fails. Extra text does no harm, so XIAOMI "Mi 8" also matches
// "xiaomi mi 8 lite".
bool RowMatches(const DevicePhone& phone, const std::string& model) {
    const std::vector<std::string> tokens = NotchManager::SortByLength(phone.getNameParts());
    std::string remaining = model;
    std::size_t counted = 0;
    for (const std::string& token : tokens) {
        const std::string lower = Lower(token);
        const std::size_t at = remaining.find(lower);
        if (at != std::string::npos) {
            // The matched characters are used up, so "x" cannot be found again inside "infinix".
            remaining.erase(at, lower.size());
            ++counted;
        }
    }
    // An empty token list would match any model. The brand put in front of each row by Phones
    // keeps that from happening.
    return counted == tokens.size();
}

}  // namespace

const std::vector<DevicePhone>& NotchManager::Phones() {
    // The static is filled by a lambda that runs once, and the language guards that first run
    // between threads. The returned reference stays valid until the program ends.
    static const std::vector<DevicePhone> phones = [] {
        std::vector<DevicePhone> built;
        for (const Brand& brand : Brands()) {
            for (const char* row : brand.rows) {
                // The brand keeps short rows apart: "One" under Motorola, or "3" under ALCATEL,
                // would otherwise fit many models of other makers.
                std::vector<std::string> parts{brand.name};
                for (std::string& token : SplitTokens(row)) {
                    parts.push_back(std::move(token));
                }
                built.emplace_back(std::move(parts));
            }
        }
        return built;
    }();
    return phones;
}

// Scans the table row by row and stops at the first match, so duplicate rows change nothing in the
// result. Each tried row is sorted and lowercased again, so a caller that needs the answer often
// should keep it. An empty name matches no row.
bool NotchManager::DeviceWithNotch(std::string_view baseName) {
    const std::string model = Lower(baseName);
    return std::any_of(Phones().begin(), Phones().end(),
                       [&model](const DevicePhone& phone) { return RowMatches(phone, model); });
}

// Works on its own copy, so the caller's list keeps its order. "SAMSUNG", "Galaxy", "M", "30"
// becomes "SAMSUNG", "Galaxy", "30", "M". Longest first matters to RowMatches: if "x" were taken
// first from "infinix x6", it would use up the last letter of the brand, and "infinix" would no
// longer be found.
std::vector<std::string> NotchManager::SortByLength(std::vector<std::string> stringList) {
    std::stable_sort(stringList.begin(), stringList.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return stringList;
}

}  // namespace Interface
