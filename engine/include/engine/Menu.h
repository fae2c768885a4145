// Menus of image buttons. A menu is a full-window layer; its buttons sit relative to its
// position. It claims a touch that begins on a visible, enabled button and swallows it; the
// callback runs when the touch ends over the selected button.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage* sender)>;
    static std::shared_ptr<MenuItemImage> create(std::string_view normal, std::string_view selected,
                                                 Callback callback);
    MenuItemImage();
    const char* typeName() const override { return "MenuItemImage"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isSelected() const { return selected_; }
    void select();
    void unselect();
    void activate();  // runs the callback
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedImg_; }
    // Replace the pictures (keeps position and scale of the button).
    void setNormalImage(std::string_view file);
    void setSelectedImage(std::string_view file);

private:
    void showImages();
    Sprite* normal_ = nullptr;
    Sprite* selectedImg_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Layer {
public:
    // Position defaults to the window centre.
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> createWithItem(std::shared_ptr<MenuItemImage> item);
    Menu();
    const char* typeName() const override { return "Menu"; }

    MenuItemImage* addItem(std::shared_ptr<MenuItemImage> item, int z = 0);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    void onEnter() override;

protected:
    void onCleanup() override;

private:
    bool onTouchBegan(const Touch& t);
    void onTouchMoved(const Touch& t);
    void onTouchEnded(const Touch& t);
    void onTouchCancelled(const Touch& t);
    MenuItemImage* itemAt(Vec2 world);
    // The tracked button, if it is still one of this menu's children.
    MenuItemImage* activeItem() const;

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItemImage* active_ = nullptr;
    bool listenerAdded_ = false;
};

}  // namespace engine
