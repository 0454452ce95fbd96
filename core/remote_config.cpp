/*
 * Picks a banner and answers for it through one checked lookup, giving empty text when none fits.
 */
#include "core/remote_config.h"

#include "engine/random.h"

const Json_Data_Banner* Remote_Config::Chosen_Banner() const {
    // Without a configuration the total is 0, so m_JDS is not dereferenced below.
    if (m_JDS_Banner_Index < 0 || m_JDS_Banner_Index >= Get_Banner_Total()) return nullptr;
    return &m_JDS->androad[static_cast<std::size_t>(m_JDS_Banner_Index)];
}

std::string Remote_Config::Get_Banner_Add() const { return Chosen_Banner() ? Chosen_Banner()->adlink : ""; }

std::string Remote_Config::Get_Banner_Url() const { return Chosen_Banner() ? Chosen_Banner()->adimgurl : ""; }

void Remote_Config::JDS_Banner_Change(engine::Random& Random) {
    m_JDS_Banner_Index = Random.range(0, Get_Banner_Total());
}
