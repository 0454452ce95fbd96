// The desktop device facts: the country and the app-services check handed back to the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "device/device_services.h"
#include "engine/runtime.h"

// The same lookup object answers "" and then "KR", so it reads the application's country on each
// call and keeps no copy from its creation.
TEST(device_Desktop_Country, IsWhatTheProgramWasTold) {
    engine::Runtime runtime;
    device::CountryLookup& country = runtime.service<device::DeviceServices>().country();
    EXPECT_EQ(country.country_code(), "");
    runtime.application().country = "KR";
    EXPECT_EQ(country.country_code(), "KR");
}

TEST(device_Desktop_App_Services, ResultArrivesOnTheMainThreadInAFrame) {
    engine::Runtime runtime;
    auto& services = runtime.service<device::DeviceServices>();
    std::optional<device::AppServicesStatus> status;
    std::thread::id called_on;
    // The lambda writes to locals without a lock, which is sound only because the result is
    // delivered on the thread that ticks the runtime.
    services.app_services().start([&](device::AppServicesStatus s) {
        status = s;
        called_on = std::this_thread::get_id();
    });
    EXPECT_FALSE(status);  // never during start
    // Waits for the worker for up to 2000 frames of about 1 ms, roughly two seconds, and stops at
    // the first result.
    for (int frame = 0; frame < 2000 && !status; ++frame) {
        runtime.tick(1.0f / 60.0f);
        if (!status) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, device::AppServicesStatus::Available);
    EXPECT_EQ(called_on, std::this_thread::get_id());
}

TEST(device_Desktop_App_Services, ContinuationRunsOnce) {
    // Used without a runtime, so the test itself makes the deliver_result() calls that a frame
    // would make.
    device::DesktopAppServicesCheck check;
    int calls = 0;
    check.start([&](device::AppServicesStatus) { ++calls; });
    for (int i = 0; i < 2000 && calls == 0; ++i) {
        check.deliver_result();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The result has already been handed out, so these calls must find nothing left to run.
    check.deliver_result();
    check.deliver_result();
    EXPECT_EQ(calls, 1);
}

TEST(device_Desktop_App_Services, ARuntimeMayGoBeforeTheCheckEnds) {
    engine::Runtime runtime;
    runtime.service<device::DeviceServices>().app_services().start([](device::AppServicesStatus) { FAIL(); });
}  // the worker is joined with the service; the continuation never runs

TEST(device_App_Services_Status, NamesForTheLog) {
    EXPECT_EQ(device::to_string(device::AppServicesStatus::UpdateRequired), "update required");
    EXPECT_EQ(device::to_string(device::AppServicesStatus::Missing), "missing");
}
