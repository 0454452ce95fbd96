#pragma once
// The fixed facts of the nine cars: display names, the back-view camera and the model behind
// each car (its template, materials and thumbnails share the model number).
#include <array>
#include <string_view>

struct Car_Model {
    std::string_view Name;
    std::string_view Name_Simple;
    float Camera_Y;
    float Camera_Z;
    std::string_view Template;  // object template path
    std::string_view Model;     // two-digit model number of materials and thumbnails
};

inline constexpr std::array<Car_Model, 9> Car_Models{{
    {"QZ300 / MUSCLE CAR", "QZ300", 2.23f, 3.0f, "Prefabs/SportCar03_A_U", "03"},
    {"QZ500 / MUSCLE CAR", "QZ500", 2.23f, 2.8f, "Prefabs/SportCar06_A", "06"},
    {"UQZ550 / CLASSIC CAR", "UQZ550", 1.9f, 2.5f, "Prefabs/SportCar02_A_U", "02"},
    {"CQZ350 / SPORTS CAR", "CQZ350", 1.9f, 2.7f, "Prefabs/SportCar04_A_U", "04"},
    {"QZN / SEDAN", "QZN", 2.23f, 2.7f, "Prefabs/SportCar01_A", "01"},
    {"GQZ900 / SUV", "GQZ900", 2.7f, 2.8f, "Prefabs/SportCar10_A", "10"},
    {"SP-3 / SPORTS CAR", "SP-3", 2.23f, 2.3f, "Prefabs/SportCar08_A", "08"},
    {"SP-X / HYPER CAR", "SP-X", 2.23f, 2.5f, "Prefabs/SportCar09_A", "09"},
    {"SP-7 / APEX", "SP-7", 1.9f, 2.3f, "Prefabs/SportCar05_A", "05"},
}};

// The template of a car index outside the catalogue.
inline constexpr std::string_view Car_Template_Unknown = "Prefabs/Car03Paint_A";
// Every car's race camera looks at this point (relative to the car).
inline constexpr float Car_Camera_Aim[3] = {0.0f, -1.0f, 5.0f};
