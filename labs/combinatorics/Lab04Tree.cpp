/*
 * Holds the tree of choices as nodes owned by their parents and walks it with explicit stacks, so
 * depth costs heap and not call stack. SetPaths only stores byte strings, one byte per node;
 * BuildPending makes nodes of them later, and the methods that read or change the whole tree call
 * Build first. Gen moves on when the tree is cleared, replaced or loses its leaves, the points
 * where node pointers held elsewhere can go stale.
 */
#include "Lab04Tree.h"

#include <algorithm>
#include <utility>

namespace {
// Frees a subtree without recursion, so a very deep tree cannot exhaust
// the stack.
void FreeIteratively(std::unique_ptr<TLab04Node> node) {
    std::vector<std::unique_ptr<TLab04Node>> pending;
    if (node) pending.push_back(std::move(node));
    while (!pending.empty()) {
        std::unique_ptr<TLab04Node> current = std::move(pending.back());
        pending.pop_back();
        // Children move to the heap list before their parent dies, so each node is destroyed
        // childless and no chain of destructors forms.
        for (auto& child : current->Children)
            pending.push_back(std::move(child));
        current->Children.clear();
    }
}

// Depth-first walk without recursion; visit(node) returns whether to enter
// the node's children.
template <class Visit> void Walk(TLab04Node& root, Visit visit) {
    std::vector<TLab04Node*> stack{&root};
    while (!stack.empty()) {
        TLab04Node* node = stack.back();
        stack.pop_back();
        if (!visit(*node)) continue;
        // Pushed in reverse so that the first child is popped first, giving parent-first,
        // left-to-right order. The list is read after visit returns, so visit may replace it.
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.push_back(it->get());
    }
}
} // namespace

// The returned pointer stays good while siblings are added, since the list holds owning pointers
// and the nodes themselves do not move.
TLab04Node* TLab04Node::AddChild(const std::string& text) {
    auto child = std::make_unique<TLab04Node>();
    child->Text = text;
    child->Parent = this;
    child->Depth = Depth + 1;
    Children.push_back(std::move(child));
    return Children.back().get();
}

bool TLab04Node::HasNextSibling() const {
    return Parent && !Parent->Children.empty() && Parent->Children.back().get() != this;
}

bool TLab04Node::PathHolds(const std::string& text) const {
    // Compares this node and its ancestors but stops short of the root, whose text is no choice.
    for (const TLab04Node* p = this; p && p->Parent; p = p->Parent)
        if (p->Text == text) return true;
    return false;
}

TLab04Tree::TLab04Tree() {
    Clear();
}

TLab04Tree::~TLab04Tree() {
    FreeIteratively(std::move(RootNode));
}

TLab04Tree& TLab04Tree::operator=(TLab04Tree&& other) noexcept {
    if (this != &other) {
        FreeIteratively(std::move(RootNode));
        RootNode = std::move(other.RootNode);
        PendingItems = std::move(other.PendingItems);
        PendingCount = other.PendingCount;
        // The other tree is left with no root; Clear gives it a new one.
        other.PendingItems.clear();
        // Adding both counts moves Gen past either old value: 3 and 5 give 9.
        Gen += other.Gen + 1;
    }
    return *this;
}

void TLab04Tree::Clear() {
    ++Gen;
    PendingItems.clear();
    FreeIteratively(std::move(RootNode));
    RootNode = std::make_unique<TLab04Node>();
    RootNode->Text.assign(1, '*');
    RootNode->Expanded = true;
}

void TLab04Tree::SetPaths(std::vector<std::string> items, std::size_t count) {
    // Clear has to come first, as it also empties PendingItems.
    Clear();
    PendingCount = std::min(count, items.size());
    if (PendingCount > 0) PendingItems = std::move(items);
}

void TLab04Tree::BuildPending() const {
    // Node texts of the codes 0 .. 255, made once.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int code = 0; code < 256; ++code)
            t.push_back(std::to_string(code));
        return t;
    }();
    // Taking the items out and emptying the member means the same strings are not built a second
    // time.
    const std::vector<std::string> items = std::move(PendingItems);
    PendingItems.clear();
    TLab04Node* current = RootNode.get();
    const std::string* previous = nullptr;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < PendingCount; ++i) {
        const std::string& item = items[i];
        // Length of the prefix shared with the previous item only, so equal prefixes share nodes
        // just when their items are adjacent. After codes 1 2 3, the item 1 2 4 has common = 2:
        // climb from depth 3 to 2, then add one node "4". A repeated item adds nothing.
        std::size_t common = 0;
        if (previous)
            while (common < item.size() && common < previous->size() && item[common] == (*previous)[common])
                ++common;
        for (; depth > common; --depth)
            current = current->Parent;
        for (std::size_t c = common; c < item.size(); ++c) {
            // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
            current = current->AddChild(texts[static_cast<unsigned char>(item[c])]);
            current->Expanded = true;
        }
        depth = item.size();
        previous = &item;
    }
}

int TLab04Tree::NodeCount() const {
    Build();
    int count = 0;
    Walk(*RootNode, [&count](TLab04Node&) {
        ++count;
        return true;
    });
    return count;
}

void TLab04Tree::ExpandAll() {
    Build();
    Walk(*RootNode, [](TLab04Node& node) {
        node.Expanded = true;
        return true;
    });
}

std::vector<TLab04Node*> TLab04Tree::LevelNodes(int level) const {
    Build();
    std::vector<TLab04Node*> nodes;
    std::vector<std::pair<TLab04Node*, int>> stack{{RootNode.get(), 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        // Level 0 gives the root alone; a level deeper than the tree gives an empty list.
        if (depth == level) {
            nodes.push_back(node);
            continue;
        }
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.emplace_back(it->get(), depth + 1);
    }
    return nodes;
}

int TLab04Tree::FirstChildDepth() const {
    Build();
    int depth = 0;
    // Follows first children only, so the result is the depth of the leftmost path even when
    // another branch is deeper; a lone root gives 0.
    for (const TLab04Node* node = RootNode.get(); !node->Children.empty();
         node = node->Children.front().get())
        ++depth;
    return depth;
}

void TLab04Tree::DeleteLeaves() {
    Build();
    ++Gen;
    // A parent drops its childless children before the walk enters those it keeps, so one call
    // takes away only the nodes that were leaves at its start. From root - 1 - 2 it removes 2 and
    // keeps 1, which the next call removes. The root itself stays.
    Walk(*RootNode, [](TLab04Node& node) {
        auto& children = node.Children;
        std::vector<std::unique_ptr<TLab04Node>> kept;
        for (auto& child : children)
            if (!child->Children.empty()) kept.push_back(std::move(child));
        children = std::move(kept);
        return true;
    });
}

std::vector<TLab04Node*> TLab04Tree::VisibleNodes() const {
    Build();
    std::vector<TLab04Node*> nodes;
    Walk(*RootNode, [&nodes](TLab04Node& node) {
        nodes.push_back(&node);
        // A collapsed node is listed itself, but its descendants are skipped.
        return node.Expanded;
    });
    return nodes;
}

std::vector<std::vector<std::string>> TLab04Tree::LeafPaths() const {
    Build();
    std::vector<std::vector<std::string>> paths;
    std::vector<std::string> path;
    // Each stack entry is a node and the path length above it.
    std::vector<std::pair<TLab04Node*, std::size_t>> stack{{RootNode.get(), 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        // Cuts the path back to the parent's before adding this node. After leaf 1 2 3, its
        // sibling 4 has depth 2, so the path shrinks to 1 2 and becomes 1 2 4.
        path.resize(depth);
        if (node->Parent) path.push_back(node->Text);
        // A lone root counts as a leaf and yields one empty path, so the result has at least one
        // entry.
        if (node->Children.empty()) {
            paths.push_back(path);
            continue;
        }
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.emplace_back(it->get(), path.size());
    }
    return paths;
}
