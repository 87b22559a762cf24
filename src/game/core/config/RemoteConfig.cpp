#include "game/core/config/RemoteConfig.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/core/config/RemoteDefaults.h"

namespace SDK {
namespace {

std::filesystem::path& ContentFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path DefaultContentFolder() {
#ifdef QUILLO_CONTENT_DIR
    return QUILLO_CONTENT_DIR;
#else
    return "content";
#endif
}

template <class Wrapper>
void ClearList(std::vector<Wrapper*>& list) {
    for (Wrapper* wrapper : list) {
        *wrapper = Wrapper();
    }
    list.clear();
}

}  // namespace

void RemoteConfig::Make(RemoteConfigInt& wrapper, const char* name, int defaultValue, bool savePersistent) {
    wrapper = RemoteConfigInt(name, defaultValue, savePersistent, true);
    Ints.push_back(&wrapper);
}

void RemoteConfig::Make(RemoteConfigFloat& wrapper, const char* name, float defaultValue) {
    wrapper = RemoteConfigFloat(name, defaultValue, false, true);
    Floats.push_back(&wrapper);
}

void RemoteConfig::Make(RemoteConfigBool& wrapper, const char* name, bool defaultValue) {
    wrapper = RemoteConfigBool(name, defaultValue, false, true);
    Bools.push_back(&wrapper);
}

void RemoteConfig::MakeText(RemoteConfigString& wrapper, const char* name, std::string defaultValue) {
    wrapper = RemoteConfigString(name, std::move(defaultValue), false, true, RemoteTextKind::Plain);
    Strings.push_back(&wrapper);
}

void RemoteConfig::MakeList(RemoteConfigString& wrapper, const char* name, RemoteTextKind kind,
                            std::string defaultValue) {
    wrapper = RemoteConfigString(name, std::move(defaultValue), false, true, kind);
    Strings.push_back(&wrapper);
}

void RemoteConfig::MakeJson(RemoteConfigString& wrapper, const char* name, std::string_view fallback) {
    wrapper = RemoteConfigString(name, RemoteDefaults::JsonText(ContentFolder(), name, fallback), false, true,
                                 RemoteTextKind::Json);
    Strings.push_back(&wrapper);
}

void RemoteConfig::ClearWrappers() {
    ClearList(Ints);
    ClearList(Bools);
    ClearList(Strings);
    ClearList(Floats);
}

std::string RemoteConfig::GetRemoteValueForKey(std::string_view key) {
    return key == "MoreGamesConfig" ? MoreGamesConfig.Value() : std::string();
}

void RemoteConfig::SetContentFolder(std::filesystem::path folder) {
    ContentFolderSetting() = std::move(folder);
}

const std::filesystem::path& RemoteConfig::ContentFolder() {
    auto& folder = ContentFolderSetting();
    if (folder.empty()) {
        folder = DefaultContentFolder();
    }
    return folder;
}

void RemoteConfig::Reset() {
    ClearWrappers();
    ContentFolderSetting().clear();
}

void RemoteConfig::Awake() {
    Engine::Log::Info(std::string("*** Remote Config - devMode: ") + (_devMode ? "True" : "False") + " ***");
    InitializeRemoteParams();
}

}  // namespace SDK
