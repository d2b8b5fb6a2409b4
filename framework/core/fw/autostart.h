#pragma once
// Starting the program at login.
namespace fw {

class Autostart {
public:
    virtual ~Autostart() = default;
    virtual bool is_enabled() = 0;
    /// Failure when the entry cannot be written.
    virtual void enable() = 0;
    virtual void disable() = 0;
};

}  // namespace fw
