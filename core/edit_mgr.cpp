/*
 * Registers the first Edit_MGR as Instance; a duplicate's destruction leaves that pointer alone.
 */
#include "core/edit_mgr.h"

#include "engine/runtime.h"

void Edit_MGR::on_created() {
    if (Instance) return;
    Instance = this;
    runtime().keep_across_scenes(object());
}

void Edit_MGR::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}
