/*
 * Folds the race into one 64-bit number: the player's car and its counters, the active traffic,
 * then the HUD's scores and fuel. The running value depends on the order of the bytes, so adding,
 * dropping or reordering a value here changes the hash of an unchanged race, and hashes kept in
 * recorded runs no longer match.
 */
#include "race/race_state_hash.h"

#include <cstring>

#include "engine/runtime.h"
#include "physics/rigidbody.h"
#include "race/car_ctr.h"
#include "race/car_npc.h"
#include "race/ui_main.h"

namespace {

class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_Value = (m_Value ^ bytes[i]) * 0x100000001b3ull;
    }
    // Takes the bit pattern rather than the numeric value, so 0.0f and -0.0f hash differently.
    void Add(float value) { Add(&value, sizeof value); }
    void Add(int value) { Add(&value, sizeof value); }
    // Goes component by component, so that only x, y and z count and not any padding.
    void Add(engine::Vec3 value) {
        for (float v : {value.x, value.y, value.z}) Add(v);
    }
    std::uint64_t Value() const { return m_Value; }

private:
    std::uint64_t m_Value = 0xcbf29ce484222325ull;
};

void Add_Body(Fnv1a& hash, const engine::Component& part) {
    const engine::Transform& transform = part.object().transform();
    hash.Add(transform.position());
    hash.Add(transform.local_euler());
    if (const auto* body = part.object().get<physics::Rigidbody>()) hash.Add(body->velocity());
}

}  // namespace

std::uint64_t Race_State_Hash(const engine::Runtime& runtime) {
    Fnv1a hash;
    if (const Car_Ctr* car = runtime.find_component<Car_Ctr>()) {
        Add_Body(hash, *car);
        for (int v :
             {car->m_Distrance, car->m_OverTake, car->m_OverTake_Perfect, car->m_OverTake_Bonus, car->m_Hit_Count})
            hash.Add(v);
        hash.Add(car->m_fBooster_Curr);
    }
    // In the pool's creation order, which the same race repeats.
    for (const Car_NPC* traffic : runtime.find_components<Car_NPC>()) {
        // Pool cars out of play are skipped; where they are parked does not affect the hash.
        if (!traffic->object().active_in_hierarchy()) continue;
        Add_Body(hash, *traffic);
    }
    if (const UI_Main* ui = runtime.find_component<UI_Main>()) {
        for (int v : {ui->m_Score_Item, ui->m_Score_TakeOver, ui->m_Score_Sector, ui->m_Star_Total, ui->m_Sector_Index,
                      ui->Result_Score()})
            hash.Add(v);
        hash.Add(ui->m_fFuel_Curr);
    }
    return hash.Value();
}
