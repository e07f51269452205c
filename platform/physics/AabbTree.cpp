/*
 * Keeps the leaves of a binary box tree in one node array, where indices serve as links and proxy
 * ids. Inserting pairs a leaf with a sibling under a new inner node, and removing collapses that
 * inner node again. Both then climb to the root, first rotating and then refitting at each step,
 * so box, height and layer mask of an ancestor are rebuilt from children that are already current.
 * Freed nodes are chained for reuse.
 */
#include "platform/physics/AabbTree.h"

#include <cassert>

namespace engine {

// Reuses the head of the free list, whose parent field holds the next free index, before growing
// the array. Growth can move the nodes, so no Node reference may be held across this call.
int AabbTree::AllocateNode() {
    if (_free == Null) {
        _nodes.push_back(Node{});
        return static_cast<int>(_nodes.size()) - 1;
    }
    int id = _free;
    _free = _nodes[id].parent;
    _nodes[id] = Node{};
    return id;
}

void AabbTree::FreeNode(int id) {
    _nodes[id].parent = _free;
    _nodes[id].height = -1;
    _free = id;
}

int AabbTree::Insert(const Aabb& box, uint32_t userData, uint32_t layers) {
    int id = AllocateNode();
    _nodes[id].box = box;
    _nodes[id].userData = userData;
    _nodes[id].layers = layers;
    InsertLeaf(id);
    ++_leafCount;
    return id;
}

void AabbTree::SetLayers(int proxy, uint32_t layers) {
    assert(proxy >= 0 && proxy < static_cast<int>(_nodes.size()) && _nodes[proxy].IsLeaf());
    _nodes[proxy].layers = layers;
    // Queries skip a branch by its mask, so the ancestors need the new union: children with bits
    // 01 and 10 give 11. Boxes and heights are unaffected.
    for (int i = _nodes[proxy].parent; i != Null; i = _nodes[i].parent) {
        Node& n = _nodes[i];
        n.layers = _nodes[n.child1].layers | _nodes[n.child2].layers;
    }
}

void AabbTree::Refit(Node& n) {
    n.box = Aabb::Union(_nodes[n.child1].box, _nodes[n.child2].box);
    n.height = 1 + std::max(_nodes[n.child1].height, _nodes[n.child2].height);
    n.layers = _nodes[n.child1].layers | _nodes[n.child2].layers;
}

void AabbTree::Remove(int proxy) {
    assert(proxy >= 0 && proxy < static_cast<int>(_nodes.size()) && _nodes[proxy].IsLeaf());
    // Unlinking comes first because FreeNode overwrites the parent link that RemoveLeaf reads.
    RemoveLeaf(proxy);
    FreeNode(proxy);
    --_leafCount;
}

// Unlinks and relinks the same node, so the proxy id, userData and layers survive a move.
bool AabbTree::Move(int proxy, const Aabb& tight, float margin, Vector3 displacement) {
    if (_nodes[proxy].box.Contains(tight)) return false;
    RemoveLeaf(proxy);
    Aabb fat = tight.Expanded(margin);
    // Stretch the box along the motion so a steadily moving body re-inserts rarely.
    Vector3 d = displacement * 2.0f;
    // Only the leading side of an axis grows: with margin 0.1 and displacement 0.5 on x, a tight
    // max of 1 becomes 2.1, while min only drops by 0.1.
    for (int i = 0; i < 3; ++i) {
        if (d[i] < 0)
            fat.min[i] += d[i];
        else
            fat.max[i] += d[i];
    }
    _nodes[proxy].box = fat;
    InsertLeaf(proxy);
    return true;
}

void AabbTree::InsertLeaf(int leaf) {
    if (_root == Null) {
        _root = leaf;
        _nodes[leaf].parent = Null;
        return;
    }
    // A copy, because AllocateNode below may reallocate the array.
    Aabb leafBox = _nodes[leaf].box;
    int index = _root;
    while (!_nodes[index].IsLeaf()) {
        const Node& n = _nodes[index];
        float area = n.box.SurfaceArea();
        float combined = Aabb::Union(n.box, leafBox).SurfaceArea();
        // Pairing with this whole subtree costs twice the combined area, and going deeper costs
        // the growth of this box plus that of the child. With area 10 and combined 12, stopping
        // costs 24 and inherit is 4, so a leaf child whose union has area 8 costs 12 and the
        // descent goes on.
        float cost = 2.0f * combined;
        float inherit = 2.0f * (combined - area);
        auto childCost = [&](int c) {
            Aabb u = Aabb::Union(leafBox, _nodes[c].box);
            if (_nodes[c].IsLeaf()) return u.SurfaceArea() + inherit;
            return u.SurfaceArea() - _nodes[c].box.SurfaceArea() + inherit;
        };
        float cost1 = childCost(n.child1), cost2 = childCost(n.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    int sibling = index;
    int oldParent = _nodes[sibling].parent;
    int newParent = AllocateNode();
    _nodes[newParent].parent = oldParent;
    _nodes[newParent].box = Aabb::Union(leafBox, _nodes[sibling].box);
    // Balance reads this height before Refit has run, and would skip the node if it were still 0.
    _nodes[newParent].height = _nodes[sibling].height + 1;
    _nodes[newParent].child1 = sibling;
    _nodes[newParent].child2 = leaf;
    _nodes[sibling].parent = newParent;
    _nodes[leaf].parent = newParent;
    if (oldParent != Null) {
        if (_nodes[oldParent].child1 == sibling)
            _nodes[oldParent].child1 = newParent;
        else
            _nodes[oldParent].child2 = newParent;
    } else {
        _root = newParent;
    }
    for (int i = _nodes[leaf].parent; i != Null; i = _nodes[i].parent) {
        // Balance may put another node on top of this subtree, so the climb continues from the
        // index it returns.
        i = Balance(i);
        Refit(_nodes[i]);
    }
}

// Puts the sibling in the parent's place and frees the parent. The leaf node itself stays
// allocated, for the caller to free or insert again.
void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == _root) {
        _root = Null;
        return;
    }
    int parent = _nodes[leaf].parent;
    int grand = _nodes[parent].parent;
    int sibling = _nodes[parent].child1 == leaf ? _nodes[parent].child2 : _nodes[parent].child1;
    if (grand != Null) {
        if (_nodes[grand].child1 == parent)
            _nodes[grand].child1 = sibling;
        else
            _nodes[grand].child2 = sibling;
        _nodes[sibling].parent = grand;
        FreeNode(parent);
        for (int i = grand; i != Null; i = _nodes[i].parent) {
            i = Balance(i);
            Refit(_nodes[i]);
        }
    } else {
        _root = sibling;
        _nodes[sibling].parent = Null;
        FreeNode(parent);
    }
    _nodes[leaf].parent = Null;
}

// Rotates the subtree at a when one side is two levels taller; returns the subtree's new root.
int AabbTree::Balance(int iA) {
    Node& A = _nodes[iA];
    if (A.IsLeaf() || A.height < 2) return iA;
    int iB = A.child1, iC = A.child2;
    // A difference of two means the taller child has height 2 or more, so it is an inner node with
    // two children to share out.
    int balance = _nodes[iC].height - _nodes[iB].height;
    auto rotate = [&](int up) {
        // 'up' (a child of A) becomes the parent of A, which keeps its other child.
        Node& U = _nodes[up];
        int iF = U.child1, iG = U.child2;
        U.child1 = iA;
        U.parent = _nodes[iA].parent;
        _nodes[iA].parent = up;
        if (U.parent != Null) {
            if (_nodes[U.parent].child1 == iA)
                _nodes[U.parent].child1 = up;
            else
                _nodes[U.parent].child2 = up;
        } else {
            _root = up;
        }
        // The taller grandchild stays high and the shorter one goes down to A. With B at height 0
        // and C at 2 over children of 1 and 0, A drops to height 1 and C ends at 2, where A was 3.
        int keep = _nodes[iF].height > _nodes[iG].height ? iF : iG;
        int give = keep == iF ? iG : iF;
        U.child2 = keep;
        Node& An = _nodes[iA];
        if (An.child1 == up)
            An.child1 = give;
        else
            An.child2 = give;
        _nodes[give].parent = iA;
        // A is now a child of U, so it must be refitted first.
        Refit(An);
        Refit(U);
        return up;
    };
    if (balance > 1) return rotate(iC);
    if (balance < -1) return rotate(iB);
    return iA;
}

}  // namespace engine
