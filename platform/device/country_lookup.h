#pragma once
// The device's country code, as the platform reports it.
#include <string>

namespace engine {
struct Application;
}

namespace device {

class CountryLookup {
public:
    virtual ~CountryLookup() = default;
    // An ISO country code such as "KR", "" when the device does not tell. May throw when the
    // platform's lookup fails; callers decide what an unknown country means.
    virtual std::string country_code() = 0;
};

// Desktop: the country the program was given (--country) or read from the locale.
class DesktopCountryLookup final : public CountryLookup {
public:
    explicit DesktopCountryLookup(const engine::Application& application) : application_(application) {}
    std::string country_code() override;

private:
    const engine::Application& application_;
};

}  // namespace device
