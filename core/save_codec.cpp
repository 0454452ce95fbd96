#include "core/save_codec.h"

#include <cctype>

#include "crypto/base64.h"
#include "engine/log.h"

namespace {

// Reads text into the caller's record; "" on success, else why it could not.
std::string Apply_Text(std::string_view text, const Save_Codec::Apply& apply) {
    engine::Json json;
    std::string reason;
    if (!Decode_Save_Text(text, json, reason)) return reason;
    try {
        apply(json);
    } catch (const nlohmann::json::exception& e) {
        return std::string("its members do not fit the record (") + e.what() + ")";
    }
    return {};
}

}  // namespace

std::string Encode_Save_Text(const engine::Json& json) { return crypto::base64_encode(json.dump()); }

bool Decode_Save_Text(std::string_view text, engine::Json& json, std::string& reason) {
    // Line breaks and spaces are no part of Base64: a file touched by an editor still reads.
    std::string base64(text);
    std::erase_if(base64, [](unsigned char c) { return std::isspace(c); });
    if (base64.empty()) {
        reason = "it is empty";
        return false;
    }
    std::optional<std::string> bytes = crypto::base64_decode(base64);
    if (!bytes) {
        reason = "it is not Base64 text";
        return false;
    }
    try {
        json = engine::Json::parse(*bytes);  // also rejects bytes that are not UTF-8
    } catch (const nlohmann::json::exception& e) {
        reason = std::string("it is not JSON (") + e.what() + ")";
        return false;
    }
    return true;
}

bool Save_Codec::Write_Json(std::string_view name, const engine::Json& json, const Apply& fits) const {
    const std::string text = Encode_Save_Text(json);
    if (std::optional<std::string> current = m_Folder.read(name)) {
        if (*current == text) return true;  // saved already: the file and its backup stay as they are
        const std::string reason = Apply_Text(*current, fits);
        if (reason.empty()) {
            // The good file in place becomes the backup by a second name, with no flush of its own.
            m_Folder.keep_copy(name, Backup_Name(name));
        } else if (auto aside = m_Folder.keep_aside(name, "unreadable")) {
            engine::log::error("===>> [SAVE] {} could not be read before saving ({}); kept as {}", name, reason,
                               *aside);
        }
    }
    return m_Folder.write(name, text);
}

Save_Read_Result Save_Codec::Read_Json(std::string_view name, const Apply& apply) const {
    if (!m_Folder.exists(name)) return Save_Read_Result::Missing;
    std::optional<std::string> text = m_Folder.read(name);
    std::string reason = text ? Apply_Text(*text, apply) : "it cannot be opened";
    if (reason.empty()) return Save_Read_Result::Read;

    std::optional<std::string> aside = m_Folder.keep_aside(name, "unreadable");
    engine::log::error("===>> [SAVE] {} cannot be read: {}; the file is kept as {}", m_Folder.path(name).string(),
                       reason, aside.value_or("(it could not be moved)"));

    const std::string backup = Backup_Name(name);
    if (!m_Folder.exists(backup)) return Save_Read_Result::Unreadable;
    std::optional<std::string> backup_text = m_Folder.read(backup);
    std::string backup_reason = backup_text ? Apply_Text(*backup_text, apply) : "it cannot be opened";
    if (backup_reason.empty()) {
        m_Folder.write(name, *backup_text);
        engine::log::warn("===>> [SAVE] {} restored from its last good copy {}", name, backup);
        return Save_Read_Result::Restored;
    }
    std::optional<std::string> backup_aside = m_Folder.keep_aside(backup, "unreadable");
    engine::log::error("===>> [SAVE] the last good copy {} cannot be read either: {}; kept as {}", backup,
                       backup_reason, backup_aside.value_or("(it could not be moved)"));
    return Save_Read_Result::Unreadable;
}
