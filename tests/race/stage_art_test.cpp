// What can go wrong in the race's procedural art: car models or traffic kinds that come out
// alike, skins that paint alike, low-quality twins that are not cheap, scenery that throws car
// shadows, meshes made per object instead of per model, and more batches than a frame can draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/car_models.h"
#include "core/game_mgr.h"
#include "engine/render_data.h"
#include "engine/resources.h"
#include "race/camera_ctr.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "scenes/art/library.h"
#include "scenes/art/materials.h"
#include "scenes/race_templates.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using engine::Vec3;

struct Bounds {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
    std::size_t vertices = 0;
};

Bounds bounds_of(std::initializer_list<const engine::Mesh*> meshes) {
    Bounds b;
    for (const engine::Mesh* mesh : meshes)
        for (const engine::Vertex& v : mesh->vertices) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
            ++b.vertices;
        }
    return b;
}

// Two shapes tell apart when their vertex counts differ or some extent differs visibly.
bool look_alike(const Bounds& a, const Bounds& b) {
    constexpr float kVisible = 0.05f;
    const Vec3 low = glm::abs(a.min - b.min);
    const Vec3 high = glm::abs(a.max - b.max);
    return a.vertices == b.vertices && std::max({low.x, low.y, low.z, high.x, high.y, high.z}) < kVisible;
}

float distance(engine::Vec4 a, engine::Vec4 b) { return glm::length(Vec3(a) - Vec3(b)); }

std::string model(int car) { return std::string(Car_Models[static_cast<std::size_t>(car)].Model); }

TEST_F(Stage_Test, EveryCarModelHasItsOwnShapeAroundItsBodyBox) {
    const auto library = art::make_library();
    std::vector<Bounds> shapes;
    for (const art::Car_Meshes& car : library->cars) shapes.push_back(bounds_of({car.body.get(), car.paint.get()}));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_FALSE(look_alike(shapes[i], shapes[j]))
                << "cars " << model(static_cast<int>(i)) << " and " << model(static_cast<int>(j)) << " look alike";
    // The model stays about its collider (what the overtakes and crashes measure), and its
    // brake lights sit at its tail.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE("car " + model(static_cast<int>(i)));
        const art::Car_Shape& shape = art::car_shape(static_cast<int>(i));
        EXPECT_GE(shapes[i].min.y, -0.01f);
        EXPECT_LE(shapes[i].max.x, shape.width * 0.5f + 0.1f);
        EXPECT_GE(shapes[i].min.x, -shape.width * 0.5f - 0.1f);
        EXPECT_LE(shapes[i].max.z, shape.front + 0.3f);
        EXPECT_GE(shapes[i].min.z, -shape.back - 0.3f);
        const Bounds brake = bounds_of({library->cars[i].brake_lights.get()});
        EXPECT_GT(brake.vertices, 0u);
        EXPECT_LT(brake.max.z, -shape.back * 0.8f);
    }
}

TEST_F(Stage_Test, EveryTrafficKindHasItsOwnShapeWithinItsCollider) {
    const auto library = art::make_library();
    std::vector<Bounds> shapes;
    for (const art::Mesh_Ptr& mesh : library->traffic) shapes.push_back(bounds_of({mesh.get()}));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const art::Traffic_Shape& shape = art::traffic_shape(static_cast<int>(i));
        SCOPED_TRACE(shape.name);
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_FALSE(look_alike(shapes[i], shapes[j])) << art::traffic_shape(static_cast<int>(j)).name;
        EXPECT_LE(shapes[i].max.y, shape.height + 0.45f) << "only the taxi's sign mount rises above";
        EXPECT_LE(glm::max(shapes[i].max.x, -shapes[i].min.x), shape.width * 0.5f + 0.12f);
        EXPECT_LE(glm::max(shapes[i].max.z, -shapes[i].min.z), shape.length * 0.5f + 0.3f);
    }
    // The oncoming truck is turned round by the race: its lamps must be on its front (+z).
    const engine::Mesh& truck = *library->traffic[art::kTruckKind];
    const auto [first, count] = truck.submeshes.at(static_cast<std::size_t>(art::Traffic_Slot::Lamp));
    ASSERT_GT(count, 0u);
    for (std::uint32_t i = first; i < first + count; ++i)
        EXPECT_GT(truck.vertices[truck.indices[i]].position.z, art::traffic_shape(art::kTruckKind).length * 0.4f);
}

TEST_F(Stage_Test, EverySkinPaintsItsCarInItsOwnColour) {
    engine::Resources resources;
    art::register_materials(resources);
    for (int car = 0; car < static_cast<int>(Car_Models.size()); ++car) {
        SCOPED_TRACE("car " + model(car));
        std::vector<std::string> paints;
        for (char letter : {'A', 'B', 'C', 'D', 'E'}) paints.push_back(art::car_paint_path(model(car), letter));
        for (std::size_t a = 0; a < paints.size(); ++a)
            for (std::size_t b = a + 1; b < paints.size(); ++b) {
                auto first = resources.load<engine::Material>(paints[a]);
                auto second = resources.load<engine::Material>(paints[b]);
                ASSERT_TRUE(first && second) << paints[a] << " " << paints[b];
                EXPECT_GT(distance(first->color, second->color), 0.15f) << paints[a] << " and " << paints[b];
            }
    }
}

// Each car's materials and their "_R" twins: the twin is cheap and looks the same; and the
// designs agree with the materials about which body slots carry paint.
TEST_F(Stage_Test, CheapTwinsAreCheapAndBodySlotsWearWhatTheDesignExpects) {
    engine::Resources resources;
    art::register_materials(resources);
    for (int car = 0; car < static_cast<int>(Car_Models.size()); ++car) {
        SCOPED_TRACE("car " + model(car));
        std::vector<std::string> paths;
        for (char letter : {'A', 'B', 'C', 'D', 'E'}) paths.push_back(art::car_paint_path(model(car), letter));
        for (int part = 0; part < static_cast<int>(art::Car_Part::Total); ++part)
            paths.push_back(art::car_part_path(model(car), static_cast<art::Car_Part>(part)));
        for (const std::string& path : paths) {
            auto plain = resources.load<engine::Material>(path);
            auto twin = resources.load<engine::Material>(path + "_R");
            ASSERT_TRUE(plain && twin) << path;
            EXPECT_FALSE(plain->cheap) << path;
            EXPECT_TRUE(twin->cheap) << path;
            EXPECT_EQ(twin->color, plain->color) << path;
            EXPECT_EQ(twin->emission, plain->emission) << path;
        }
        const art::Car_Shape& shape = art::car_shape(car);
        const std::string body = art::car_part_path(model(car), art::Car_Part::Body);
        const std::string trim = art::car_part_path(model(car), art::Car_Part::Trim);
        EXPECT_EQ(shape.two_tone, body.find("BodyAlbedo") != std::string::npos) << body;
        EXPECT_EQ(shape.accent == art::Accent_Look::Trim, trim.find("Paint") != std::string::npos) << trim;
    }
}

// In a low-quality race every car is dressed in cheap materials only: the quality swap finds
// a twin for each of them.
TEST_F(Stage_Test, ALowQualityRaceDressesEveryCarInCheapMaterials) {
    for (int car = 0; car < static_cast<int>(Car_Models.size()); ++car) {
        SCOPED_TRACE("car " + model(car));
        Game_MGR::QUALITY_HIGH_OLD = 1;  // each race as the first of a session
        engine::Runtime& rt = Load_Stage(7, [car](Game_MGR& game) {
            game.Select_Car(car);
            game.Set_Select_Skin(car, 2);
            game.Quality(0);
        });
        Run(0.2f);
        const Camera_Ctr* camera = rt.find_component<Camera_Ctr>();
        ASSERT_TRUE(camera && camera->m_GO);
        for (const char* part : {"Car/Body/Body_Mesh", "Car/Body/Paint"}) {
            const auto* renderer = camera->m_GO->transform().find(part)->object().get<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << part;
            for (const auto& material : renderer->materials) EXPECT_TRUE(material->cheap) << material->name;
        }
    }
}

// Roads, roadside, gates, markers and items cast no blob shadow (they would darken the road
// under themselves); the cars do, and their skid marks do not.
TEST_F(Stage_Test, OnlyCarsCastShadows) {
    engine::Runtime& rt = Load_Stage();
    Run(1.0f);
    std::vector<const char*> scenery(scenes::kRoadBlockTemplates.begin(), scenes::kRoadBlockTemplates.end());
    scenery.insert(scenery.end(), {scenes::kRoadApproachTemplate, scenes::kStartGateTemplate,
                                   scenes::kTruckMarkerTemplate, scenes::kItemBoosterTemplate,
                                   scenes::kItemFuelTemplate, scenes::kItemRushTemplate, scenes::kTimeGoalTemplate});
    for (const char* path : scenery) {
        engine::SceneObject* made = rt.instantiate(path, Vec3(0.0f, 0.0f, -500.0f));
        ASSERT_NE(made, nullptr) << path;
        const auto renderers = made->get_all_in_children<engine::MeshRenderer>(true);
        EXPECT_FALSE(renderers.empty()) << path;
        for (const engine::MeshRenderer* r : renderers)
            EXPECT_FALSE(r->casts_shadow) << path << " " << r->object().name();
        rt.destroy(*made);
    }
    for (const char* path : scenes::kTrafficTemplates) {
        engine::SceneObject* car = rt.instantiate(path, Vec3(0.0f, 0.0f, -500.0f));
        ASSERT_NE(car, nullptr) << path;
        EXPECT_TRUE(car->transform().find("Model/Body")->object().get<engine::MeshRenderer>()->casts_shadow) << path;
        rt.destroy(*car);
    }
    const Camera_Ctr* camera = rt.find_component<Camera_Ctr>();
    ASSERT_TRUE(camera && camera->m_GO);
    EXPECT_TRUE(
        camera->m_GO->transform().find("Car/Body/Body_Mesh")->object().get<engine::MeshRenderer>()->casts_shadow);
    int marks = 0;
    for (const auto& object : rt.objects())
        if (object->name() == "Marks")
            for (const engine::MeshRenderer* r : object->get_all<engine::MeshRenderer>()) {
                EXPECT_FALSE(r->casts_shadow);
                ++marks;
            }
    EXPECT_EQ(marks, 2) << "one skid mark per rear tyre";
}

template <class Pick>
std::set<const void*> distinct(const std::vector<engine::SceneObject*>& objects, const char* child, Pick pick) {
    std::set<const void*> found;
    for (engine::SceneObject* object : objects) {
        engine::Transform* part = object->transform().find(child);
        const auto* renderer = part ? part->object().get<engine::MeshRenderer>() : nullptr;
        if (renderer) found.insert(pick(*renderer));
    }
    return found;
}

const void* mesh_of(const engine::MeshRenderer& r) { return r.mesh.get(); }
const void* paint_of(const engine::MeshRenderer& r) { return r.materials.at(0).get(); }

// The pools are many copies of few models: every copy draws the model's one mesh (the renderer
// batches them into one instanced draw); road blocks take turns among a few sceneries so that
// neighbouring blocks differ, and traffic among a few paints.
TEST_F(Stage_Test, PooledCopiesShareTheirModelsMeshes) {
    engine::Runtime& rt = Load_Stage();
    Run(0.5f);
    const NPC_MGR& traffic = *rt.find_component<NPC_MGR>();
    for (const NPC_Group& group : traffic.m_NPC_Group) {
        ASSERT_FALSE(group.m_GO.empty());
        SCOPED_TRACE(group.m_GO.front()->name());
        EXPECT_EQ(distinct(group.m_GO, "Model/Body", mesh_of).size(), 1u);
        EXPECT_LE(distinct(group.m_GO, "Model/Body", paint_of).size(), static_cast<std::size_t>(art::kTrafficPaints));
        EXPECT_EQ(distinct(group.m_GO, "Model/Eff_Car_Light_L", mesh_of).size(), 1u);
    }
    const Load_MGR& road = *rt.find_component<Load_MGR>();
    std::vector<engine::SceneObject*> every_block;
    for (const Road_Block_Info& pool : road.m_Road_Block_Info) {
        const auto sceneries = distinct(pool.m_Road_List, "Scenery", mesh_of);
        EXPECT_GE(sceneries.size(), 2u) << "neighbouring blocks differ";
        EXPECT_LE(sceneries.size(), static_cast<std::size_t>(art::kSceneryVariants));
        every_block.insert(every_block.end(), pool.m_Road_List.begin(), pool.m_Road_List.end());
    }
    for (const char* part : {"Surface", "Rail_L", "Rail_R"})
        EXPECT_EQ(distinct(every_block, part, mesh_of).size(), 1u) << part;

    std::vector<engine::SceneObject*> cars;
    for (int copy = 0; copy < 2; ++copy)
        cars.push_back(rt.instantiate(std::string(Car_Models[3].Template), Vec3(0.0f, 0.0f, -500.0f - 10.0f * copy)));
    for (const char* part : {"Car/Body/Body_Mesh", "Car/Body/Paint", "Car/Body/BrakeLights"})
        EXPECT_EQ(distinct(cars, part, mesh_of).size(), 1u) << part;
}

// Everything the race can show, counted as the renderer batches it (one draw per material,
// mesh and submesh), stays under the frame's budget of 150 draws even if it were all in view
// at once: pooled traffic, every road block and item, the car and its effects.
TEST_F(Stage_Test, EverythingTheRaceCanShowFitsTheDrawCallBudget) {
    engine::Runtime& rt = Load_Stage();
    Run(8.0f);
    std::set<std::tuple<const engine::Material*, const engine::Mesh*, std::size_t>> batches;
    for (const auto& object : rt.objects())
        for (const engine::MeshRenderer* r : object->get_all<engine::MeshRenderer>()) {
            if (!r->mesh) continue;
            for (std::size_t i = 0; i < r->mesh->submeshes.size() && i < r->materials.size(); ++i)
                if (r->mesh->submeshes[i].second > 0) batches.emplace(r->materials[i].get(), r->mesh.get(), i);
        }
    EXPECT_LT(batches.size(), 120u) << "well under the 150 draws of a frame";
}

}  // namespace
}  // namespace stage_test
