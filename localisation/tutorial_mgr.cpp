#include "localisation/tutorial_mgr.h"

#include "core/save_codec.h"
#include "engine/log.h"
#include "engine/runtime.h"

void Tutorial_MGR::on_created() {
    if (Instance) return;
    Instance = this;
    runtime().keep_across_scenes(object());
    Load();
}

void Tutorial_MGR::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

void Tutorial_MGR::Load() {
    // A missing file is a fresh tutorial; an unreadable one is kept aside by the codec and,
    // without a good backup, also starts afresh.
    Tutorial_Info read;
    const Save_Read_Result result = Save_Codec(runtime().data_folder()).Read(FILE_TUTORIAL, read);
    if (result == Save_Read_Result::Missing) engine::log::info("===>> [TUTO] {} 없음: 새 튜토리얼", FILE_TUTORIAL);
    m_TI = read;
}

void Tutorial_MGR::Save() { Save_Codec(runtime().data_folder()).Write(FILE_TUTORIAL, m_TI); }
