#pragma once
// Language_MGR: chooses the language (the stored choice, else the device's system language),
// loads that language's table and answers Get_Text(index). A language change rewrites every
// label (Text_Local) at once. A language whose table is missing shows the English texts.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_source.h"
#include "engine/component.h"

class Language_MGR : public engine::Component, public Text_Source {
public:
    // The stored-settings key of the chosen language and its value while none was chosen.
    static constexpr const char* LANGUAGE_SETTING = "QZ_Language";
    static constexpr const char* LANGUAGE_NONE = "NONE";
    static constexpr const char* LANGUAGE_FALLBACK = "Language_EN";
    // The column of the text in every table.
    static constexpr const char* TEXT_COLUMN = "T";

    using Table = std::vector<std::map<std::string, std::string, std::less<>>>;

    // The single manager, or nullptr before one was created.
    static inline Language_MGR* Instance = nullptr;

    // The code of a system language name such as "Korean" (Language_EN for any other).
    static std::string Language_Of_System(std::string_view system_language);

    // The "T" text of row Index; "" past the last row or for a row without the column.
    using Text_Source::Get_Text;
    std::string Get_Text(int Index) const override;
    const std::string& Get_Language() const { return m_Language; }
    void Set_Languge(const std::string& Language);
    // Rewrites every active label.
    void Refresh_Text();
    // The rows of the text resource `file` (empty when it is missing or has no rows).
    Table Read(const std::string& file);

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    std::string m_Language;
    Table m_Text;
};
