/*
 * Builds the video and Home buttons from constant definitions, hands their pointers back for the
 * calling screen to keep, and provides the scene change that leads to the main menu.
 */
#include "choice/MehendiParts.h"

#include <string>
#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/Screen.h"

namespace mehendi {

namespace {

struct OffView {
    SpriteDef video;  // y 9580.25061: above the view
    ButtonDef home;   // y 9400: above the view
    Pulse homePulse;  // uniform scales
};
// The y values are design points; the shared background is centred at y 512, so 9400 and 9580 lie
// far above it.
constexpr OffView kOffView{.video = {.name = "video_button",
                                     .image = "video_ads_button.png",
                                     .at = {700.430603f, 9580.25061f}},
                           .home = {.name = "home_button",
                                    .picture = "Home-Button.png",
                                    .at = {60, 9400},
                                    .tag = 1,
                                    .menu = "home_menu",
                                    .z = 100},
                           .homePulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.8f}};

}  // namespace

OffViewButtons addOffViewButtons(Screen& screen, engine::MenuItemImage::Callback home) {
    OffViewButtons out;
    out.video_button = screen.addSprite(kOffView.video);
    engine::log("6_level");
    const Button button = screen.addButton(kOffView.home, std::move(home));
    // The pulse runs on the button's item, not on the menu that holds it, so the menu's own scale
    // stays untouched.
    pulseForever(*button.item, kOffView.homePulse);
    out.home_button = button.item;
    out.home_menu = button.menu;
    return out;
}

void toMainMenu() {
    engine::director().replaceScene(sceneOf("HelloWorld"));
}

}  // namespace mehendi
