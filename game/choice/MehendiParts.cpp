#include "choice/MehendiParts.h"

#include <string>
#include <utility>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "front/HelloWorld.h"
#include "shell/Screen.h"

namespace mehendi {

namespace {

struct OffView {
    SpriteDef video;      // y 9580.25061: above the view
    engine::Vec2 homeAt;  // the Home menu's design point, y 9400: above the view
    int homeTag;
    int homeZ;
    float homePulse, homePulseSeconds;  // uniform scales: to homePulse, back to 1
};
constexpr OffView kOffView{.video = {.name = "video_button",
                                     .image = "video_ads_button.png",
                                     .at = {700.430603f, 9580.25061f}},
                           .homeAt = {60, 9400},
                           .homeTag = 1,
                           .homeZ = 100,
                           .homePulse = 0.9f,
                           .homePulseSeconds = 0.8f};

template <class T>
T* adopt(Screen& screen, std::shared_ptr<T> node, const char* name, int z = 0) {
    node->setName(name);
    return screen.addChild(std::move(node), z);
}

}  // namespace

OffViewButtons addOffViewButtons(Screen& screen, engine::MenuItemImage::Callback home) {
    OffViewButtons out;
    out.video_button = screen.addSprite(kOffView.video);
    engine::log("6_level");

    auto item =
        engine::MenuItemImage::create("Home-Button.png", "Home-Button.png", std::move(home));
    item->setScale((screen.sx + screen.sy) / 2);
    item->setTag(kOffView.homeTag);
    item->setName("home_button");
    item->runAction(engine::act::repeatForever(
        engine::act::seq(engine::act::scaleTo(kOffView.homePulseSeconds, kOffView.homePulse),
                         engine::act::scaleTo(kOffView.homePulseSeconds, 1.0f))));
    out.home_button = item.get();
    auto menu = engine::Menu::createWithItem(std::move(item));
    menu->setPosition(kOffView.homeAt.x * screen.sx, kOffView.homeAt.y * screen.sy);
    out.home_menu = adopt(screen, std::move(menu), "home_menu", kOffView.homeZ);
    return out;
}

void toMainMenu() {
    engine::director().replaceScene(Screen::createScene<HelloWorld>());
}

}  // namespace mehendi
