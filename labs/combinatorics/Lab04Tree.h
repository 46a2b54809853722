#pragma once
// The tree of choices of the combinatorics lab: the root "*" and below it one
// node per chosen element, whose text is the element position. Every path
// from the root to a leaf is one combination.
#include <memory>
#include <string>
#include <vector>

struct TLab04Node final {
    std::string Text;
    TLab04Node* Parent = nullptr; // not owned
    std::vector<std::unique_ptr<TLab04Node>> Children;
    bool Expanded = false;
    // The number of ancestors, kept as the node is added so that a view of
    // a deep tree never walks to the root for every node.
    int Depth = 0;

    // 0 for the root.
    int Level() const { return Depth; }
    TLab04Node* AddChild(const std::string& text);
    bool HasNextSibling() const;
    // Whether text stands on this node or one of its ancestors (the root
    // excluded).
    bool PathHolds(const std::string& text) const;
};

class TLab04Tree final {
public:
    TLab04Tree();
    ~TLab04Tree();
    TLab04Tree(TLab04Tree&&) noexcept = default;
    TLab04Tree& operator=(TLab04Tree&& other) noexcept;

    // The root alone.
    void Clear();
    // The root and one path per item, items[0 .. count) in order: each
    // item's codes are the texts (decimal) of the nodes from level 1 down,
    // an item that begins as the one before it shares those nodes, and the
    // nodes are expanded. The nodes are made when the tree is first looked
    // at, so that a listing whose tree is not shown never pays for them.
    void SetPaths(std::vector<std::string> items, std::size_t count);
    TLab04Node& Root() const {
        Build();
        return *RootNode;
    }
    int NodeCount() const;
    void ExpandAll();
    // Nodes of one level (0 = the root), in depth-first order.
    std::vector<TLab04Node*> LevelNodes(int level) const;
    // Level of the deepest node reached by following first children.
    int FirstChildDepth() const;
    // Removes every leaf (the root stays).
    void DeleteLeaves();
    // The nodes shown in a tree view: depth-first, children only of
    // expanded nodes.
    std::vector<TLab04Node*> VisibleNodes() const;
    // Paths of every leaf (texts from level 1 down), depth-first; the root
    // alone counts as one leaf with an empty path.
    std::vector<std::vector<std::string>> LeafPaths() const;

    // Changes whenever nodes are freed, so that holders of node pointers
    // can tell that theirs are stale.
    unsigned Generation() const { return Gen; }

private:
    // Makes the nodes of pending paths.
    void Build() const {
        if (!PendingItems.empty()) BuildPending();
    }
    void BuildPending() const;

    std::unique_ptr<TLab04Node> RootNode;
    unsigned Gen = 0;
    // Paths given to SetPaths whose nodes are not made yet.
    mutable std::vector<std::string> PendingItems;
    mutable std::size_t PendingCount = 0;
};
