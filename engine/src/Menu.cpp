/*
 * Implements picture buttons and the menu that drives them by touch. The menu registers one
 * swallowing listener on entering; a touch that begins on a button selects it, moving shifts the
 * selection, and lifting over the selected button activates it. The menu follows one touch at a
 * time through tracking_ and active_. Since active_ is a bare pointer, it is checked against the
 * current children before use.
 */
#include "engine/Menu.h"

#include "engine/Director.h"

namespace engine {

// --- MenuItemImage -----------------------------------------------------------------------------

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::string_view normal,
                                                     std::string_view selected, Callback callback) {
    auto item = std::make_shared<MenuItemImage>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->callback_ = std::move(callback);
    return item;
}

MenuItemImage::MenuItemImage() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItemImage::select() {
    selected_ = true;
    showImages();
}

void MenuItemImage::unselect() {
    selected_ = false;
    showImages();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this button or replace it; both stay alive until it returns.
    const std::shared_ptr<Node> keep = weak_from_this().lock();
    // A copy is called because the callback may replace callback_, which would destroy the
    // function while it runs.
    const Callback callback = callback_;
    callback(this);
}

void MenuItemImage::setNormalImage(std::string_view file) {
    if (normal_) normal_->removeFromParent();
    auto sprite = Sprite::create(file);
    sprite->setAnchorPoint({0, 0});
    normal_ = addChild(std::move(sprite));
    // The normal picture alone sets the size, so the touch area stays the same when a selected
    // picture of another size is shown.
    setContentSize(normal_->contentSize());
    showImages();
}

void MenuItemImage::setSelectedImage(std::string_view file) {
    if (selectedImg_) selectedImg_->removeFromParent();
    auto sprite = Sprite::create(file);
    sprite->setAnchorPoint({0, 0});
    selectedImg_ = addChild(std::move(sprite));
    showImages();
}

// Without a selected picture the normal one stays on while selected.
void MenuItemImage::showImages() {
    // A sprite whose file gave no texture does not count as a selected picture.
    const bool useSelected = selected_ && selectedImg_ && selectedImg_->texture();
    if (normal_) normal_->setVisible(!useSelected);
    if (selectedImg_) selectedImg_->setVisible(useSelected);
}

// --- Menu --------------------------------------------------------------------------------------

std::shared_ptr<Menu> Menu::create() {
    return std::make_shared<Menu>();
}

std::shared_ptr<Menu> Menu::createWithItem(std::shared_ptr<MenuItemImage> item) {
    auto menu = create();
    if (item) menu->addItem(std::move(item));
    return menu;
}

Menu::Menu() {
    const Size s = contentSize();
    // Moves the menu's origin to the middle of its area, so an item at (0, 0) is centred: for
    // 800x600 the origin sits at (400, 300).
    setPosition(s.width / 2, s.height / 2);
}

MenuItemImage* Menu::addItem(std::shared_ptr<MenuItemImage> item, int z) {
    return addChild(std::move(item), z);
}

void Menu::onEnter() {
    // A menu moved to another parent enters again with its listener still attached; the flag
    // prevents a second one.
    if (!listenerAdded_) {
        TouchListener l;
        l.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
        l.onMoved = [this](const Touch& t) { onTouchMoved(t); };
        l.onEnded = [this](const Touch& t) { onTouchEnded(t); };
        l.onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
        l.swallow = true;
        addTouchListener(std::move(l));
        listenerAdded_ = true;
    }
    Layer::onEnter();
}

// cleanupTree() has already removed the listeners at this point, so clearing the flag lets a later
// onEnter() add one again.
void Menu::onCleanup() {
    listenerAdded_ = false;
    tracking_ = false;
    active_ = nullptr;
}

MenuItemImage* Menu::itemAt(Vec2 world) {
    // The first match in the order of children() wins; z order is not consulted.
    for (const auto& child : children()) {
        auto* item = dynamic_cast<MenuItemImage*>(child.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(item->convertToNodeSpace(world))) {
            return item;
        }
    }
    return nullptr;
}

MenuItemImage* Menu::activeItem() const {
    if (!active_) return nullptr;
    // Only addresses are compared. The item may have been removed and destroyed during the touch,
    // so active_ must not be dereferenced until it is found here.
    for (const auto& child : children()) {
        if (child.get() == active_) return active_;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& t) {
    // A second finger is refused while the first is tracked, which keeps tracking_ and active_
    // tied to one touch.
    if (tracking_ || !enabled_) return false;
    // The dispatcher also asks invisible nodes, so the menu itself must check that it and its
    // ancestors are shown.
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    MenuItemImage* item = itemAt(t.location);
    if (!item) return false;
    tracking_ = true;
    active_ = item;
    item->select();
    return true;
}

void Menu::onTouchMoved(const Touch& t) {
    if (!tracking_) return;
    active_ = activeItem();
    MenuItemImage* item = itemAt(t.location);
    // Also covers sliding over empty space, where both are null. Moving from a button to empty
    // space deselects it, and sliding onto another selects that one.
    if (item == active_) return;
    if (active_) active_->unselect();
    active_ = item;
    if (item) item->select();
}

void Menu::onTouchEnded(const Touch& t) {
    MenuItemImage* item = tracking_ ? activeItem() : nullptr;
    // The state is cleared before activate(), whose callback may remove the menu or start another
    // touch.
    tracking_ = false;
    active_ = nullptr;
    if (!item) return;
    item->unselect();
    // Lifting outside the button only deselects it. The hit test is repeated here because the last
    // move may have been elsewhere.
    if (itemAt(t.location) == item) item->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    if (MenuItemImage* item = tracking_ ? activeItem() : nullptr) item->unselect();
    tracking_ = false;
    active_ = nullptr;
}

}  // namespace engine
