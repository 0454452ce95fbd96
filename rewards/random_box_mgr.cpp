/*
 * Registers one manager for the run and answers what a box deals and what its gold and jewel cards
 * are worth. The caller supplies the draw and the coin, so these queries change nothing.
 */
#include "rewards/random_box_mgr.h"

#include "engine/log.h"
#include "engine/runtime.h"

namespace {
using enum RANDOM_REWARD_TYPE;
}  // namespace

void Random_Box_MGR::on_created() {
    if (Instance) {
        engine::log::info("===>> Random_Box_MGR : already registered, this copy stays inert");
        return;
    }
    Instance = this;
    runtime().keep_across_scenes(object());
}

void Random_Box_MGR::on_destroyed() {
    // An inert copy being destroyed must not clear the pointer to the registered manager.
    if (Instance == this) Instance = nullptr;
}

std::vector<RANDOM_REWARD_TYPE> Random_Box_MGR::Cards_For(int Box, int r, bool First_Big_Box) const {
    if (Box == BOX_NORMAL) {
        const int a = m_Star_Noraml_GRUP_A, b = m_Star_Noraml_GRUP_B, c = m_Star_Noraml_GRUP_C;
        // The weights add up to thresholds: with 60, 30 and 9, draws 0 to 59 deal A, 60 to 89 B,
        // 90 to 98 C, and 99 is left for D, whose own weight is not read.
        if (r < a) return {GOLD, ITEM};
        if (r < a + b) return {GOLD, ITEM, JEWEL};
        if (r < a + b + c) return {SKIN_OLD};
        return {SKIN_NEW};
    }
    if (First_Big_Box) return {GOLD, ITEM, ITEM, SKIN_OLD, SKIN_NEW};
    const int a = m_Star_Big_GRUP_A, b = m_Star_Big_GRUP_B, c = m_Star_Big_GRUP_C;
    if (r < a) return {GOLD, ITEM, ITEM, SKIN_OLD};
    if (r < a + b) return {GOLD, ITEM, SKIN_OLD, SKIN_OLD};
    if (r < a + b + c) return {GOLD, ITEM, JEWEL, SKIN_OLD, SKIN_OLD};
    return {GOLD, ITEM, ITEM, SKIN_OLD, SKIN_NEW};
}

int Random_Box_MGR::Gold_Amount(int Box, int Coin) const {
    if (Box == BOX_NORMAL) return Coin == 1 ? m_Star_Noraml_Gold_A : m_Star_Noraml_Gold_B;
    return Coin == 1 ? m_Star_Big_Gold_A : m_Star_Big_Gold_B;
}

int Random_Box_MGR::Jewel_Amount(int Box) const { return Box == BOX_NORMAL ? m_Star_Noraml_JEWEL : m_Star_Big_JEWEL; }
