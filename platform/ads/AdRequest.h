#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a rewarded ad is loaded with: for now only the devices that must receive test ads.
class AdRequest {
public:
    class Builder {
    public:
        Builder& AddTestDevice(std::string deviceId) {
            _testDevices.push_back(std::move(deviceId));
            return *this;
        }
        AdRequest Build() const { return AdRequest(_testDevices); }

    private:
        std::vector<std::string> _testDevices;
    };

    AdRequest() = default;
    const std::vector<std::string>& testDevices() const { return _testDevices; }

private:
    explicit AdRequest(std::vector<std::string> testDevices) : _testDevices(std::move(testDevices)) {}
    std::vector<std::string> _testDevices;
};

}  // namespace engine
