// Stands in for an activity that is not there yet: an empty screen of the frame, with the
// activity's own frame values and the play areas' settings panel, whose back key returns to the
// hub.
#pragma once

#include <memory>

#include "engine/Node.h"
#include "shell/Screen.h"

class PlaceholderScreen : public Screen {
public:
    explicit PlaceholderScreen(const ScreenValues& values) : Screen(values) {}

    // A scene factory for the activity whose row is `Values`.
    template <const ScreenValues& Values>
    static std::shared_ptr<engine::Scene> scene() {
        return Screen::createScene<PlaceholderScreen>(Values);
    }

protected:
    bool build() override;
    void onBack() override;
};
