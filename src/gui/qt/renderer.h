#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "app/message.h"
#include "gui/element.h"
#include "gui/qt/focus_keeper.h"

namespace talvora {

// Keeps the widgets under a host widget in line with the latest element tree. Each render
// reconciles the tree with the live widgets by position: a node of the same kind updates its
// widget in place, writing only what changed; a node of another kind replaces it. Widgets
// send messages through the dispatch callback, only for what the user does, using the
// handlers of the latest tree.
class Renderer {
  public:
    using Dispatch = std::function<void(Message)>;

    Renderer(QWidget* host, Dispatch dispatch);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(const Element& root);

    // The widget of the root node; nullptr before the first render.
    QWidget* root_widget() const;

    struct Live;

  private:
    // Puts the widgets that take the focus into the order of the tree.
    void write_tab_order();

    QPointer<QWidget> host_;
    Dispatch dispatch_;
    std::unique_ptr<Live> root_;
    std::vector<QPointer<QWidget>> tab_order_;  // as last written
    FocusKeeper focus_;
};

}  // namespace talvora
