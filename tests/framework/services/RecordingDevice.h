/*
 * Replaces the backend of engine::Device with one that stores each requested title and message in
 * call order, so a test can read them through messageBoxes().
 */
#pragma once

#include "engine/Device.h"

#include <string>
#include <utility>
#include <vector>

// Installs a device that keeps the message boxes it is asked to show; restores the default after.
class RecordingDevice {
public:
    using MessageBox = std::pair<std::string, std::string>; // title, message

    RecordingDevice()
    {
        auto device = std::make_unique<Backend>();
        // Taken before the move on the next line, which leaves `device` null.
        backend_ = device.get();
        engine::Device::setBackend(std::move(device));
    }
    ~RecordingDevice() { engine::Device::setBackend(nullptr); }
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    const std::vector<MessageBox>& messageBoxes() const { return backend_->shown; }

private:
    struct Backend : engine::DeviceBackend {
        std::string languageCode() const override { return "en"; }
        void showMessageBox(const std::string& title, const std::string& message) override
        {
            shown.emplace_back(title, message);
        }
        std::vector<MessageBox> shown;
    };
    // Not owned: the backend was handed to engine::Device, so this pointer is good only while that
    // backend stays installed.
    Backend* backend_;
};
