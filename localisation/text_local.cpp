/*
 * Writes a label's text from the language table on enabling and on each Refresh_Text call.
 */
#include "localisation/text_local.h"

#include "core/text_rows.h"
#include "engine/scene_object.h"
#include "localisation/language_mgr.h"
#include "ui/text.h"

void Text_Local::on_enabled() {
    Text = get<ui::Text>();
    Refresh_Text();
}

void Text_Local::Refresh_Text() {
    const Language_MGR* manager = Language_MGR::Instance;
    // Text is null until the first enable, so earlier refreshes do nothing.
    if (!Text || !manager) return;
    Text->text = key == KEY_SKIN_UPGRADE
                     ? manager->Get_Text(text_row::Title_Skin) + "/" + manager->Get_Text(text_row::Title_Upgrade)
                     : manager->Get_Text(key) + after;
}
