/*
 * Refuses remote configuration that is too large, too deep or too full, and gives the reason as
 * text. Documents are scanned byte by byte with no parser and no recursion, so deep nesting costs
 * no stack; values already split into keys are only measured.
 */
#include "platform/services/RemoteInputLimits.h"

namespace Platform {

std::optional<std::string> RemoteInputLimits::CheckDocument(std::string_view text) {
    if (text.size() > kMaxTextBytes) {
        return "larger than " + std::to_string(kMaxTextBytes) + " bytes";
    }
    int depth = 0;
    std::size_t keys = 0;
    bool inString = false;
    std::size_t stringStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the text.
                ++i;
            } else if (c == '"') {
                inString = false;
                // Raw bytes between the quotes, escapes included: 65536 pass, 65537 are refused.
                // Keys are measured as well.
                if (i - stringStart > kMaxValueBytes) {
                    return "a text longer than " + std::to_string(kMaxValueBytes) + " bytes";
                }
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                stringStart = i + 1;
                break;
            case '{':
            case '[':
                // The 64th open level passes and the 65th is refused.
                if (++depth > kMaxDepth) {
                    return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
                }
                break;
            case '}':
            case ']':
                --depth;
                break;
            case ':':
                // Outside a text, each colon stands for one key.
                if (++keys > kMaxKeys) {
                    return "more than " + std::to_string(kMaxKeys) + " keys";
                }
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RemoteInputLimits::CheckValues(const StoredRemoteConfigService::Values& values) {
    if (values.size() > kMaxKeys) {
        return "more than " + std::to_string(kMaxKeys) + " keys";
    }
    for (const auto& [key, value] : values) {
        if (value && value->size() > kMaxValueBytes) {
            return "the value of " + key + " is longer than " + std::to_string(kMaxValueBytes) + " bytes";
        }
    }
    return std::nullopt;
}

}  // namespace Platform
