#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Aabb.h"

namespace engine {

// Dynamic bounding-volume tree (incremental insertion by surface-area cost, AVL-style rotations).
// Leaves store enlarged boxes so that small motions do not touch the tree at all. Each leaf carries
// a set of layer bits and each inner node the union of its subtree's, so a query for some layers
// skips whole branches holding none of them.
class AabbTree {
public:
    static constexpr int Null = -1;

    static constexpr uint32_t AllLayers = ~0u;

    // Returns the proxy id; userData is handed back by the queries.
    int Insert(const Aabb& box, uint32_t userData, uint32_t layers = AllLayers);
    void SetLayers(int proxy, uint32_t layers);
    void Remove(int proxy);
    // Re-inserts only when the tight box has left the stored (enlarged) box; returns whether it did.
    bool Move(int proxy, const Aabb& tight, float margin, Vector3 displacement = {});

    const Aabb& FatBox(int proxy) const { return _nodes[proxy].box; }
    uint32_t UserData(int proxy) const { return _nodes[proxy].userData; }
    int Count() const { return _leafCount; }

    // Calls visit(userData) for every leaf whose box overlaps; visit returns false to stop.
    template <class F>
    void Query(const Aabb& box, F&& visit) const {
        Query(box, AllLayers, visit);
    }
    // The same for leaves sharing a layer bit with `layers`, in the same order.
    template <class F>
    void Query(const Aabb& box, uint32_t layers, F&& visit) const {
        if (_root == Null) return;
        int stack[128];
        std::vector<int> overflow;
        int top = 0;
        stack[top++] = _root;
        while (top > 0 || !overflow.empty()) {
            int id;
            if (!overflow.empty()) {
                id = overflow.back();
                overflow.pop_back();
            } else {
                id = stack[--top];
            }
            const Node& n = _nodes[id];
            if (!(n.layers & layers) || !n.box.Overlaps(box)) continue;
            if (n.IsLeaf()) {
                if (!visit(n.userData)) return;
            } else {
                for (int c : {n.child1, n.child2}) {
                    if (top < 128)
                        stack[top++] = c;
                    else
                        overflow.push_back(c);
                }
            }
        }
    }

    // Calls visit(userData) for leaves the segment origin + t * dir, t in [0, maxT], passes through;
    // visit returns the new maxT (smaller to clip further traversal, negative to stop).
    template <class F>
    void RayQuery(Vector3 origin, Vector3 dir, float maxT, F&& visit, uint32_t layers = AllLayers) const {
        if (_root == Null) return;
        Vector3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
        std::vector<int> stack;
        stack.push_back(_root);
        while (!stack.empty()) {
            int id = stack.back();
            stack.pop_back();
            const Node& n = _nodes[id];
            float tEnter;
            if (!(n.layers & layers) || !n.box.RayIntersects(origin, inv, maxT, tEnter)) continue;
            if (n.IsLeaf()) {
                float t = visit(n.userData);
                if (t < 0.0f) return;
                maxT = t;
            } else {
                stack.push_back(n.child1);
                stack.push_back(n.child2);
            }
        }
    }

private:
    struct Node {
        Aabb box;
        uint32_t userData = 0;
        uint32_t layers = AllLayers;
        int parent = Null;
        int child1 = Null, child2 = Null;
        int height = 0;  // -1 when free
        bool IsLeaf() const { return child1 == Null; }
    };

    int AllocateNode();
    void FreeNode(int id);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    // Box, height and layers of an inner node from its children.
    void Refit(Node& n);

    std::vector<Node> _nodes;
    int _root = Null;
    int _free = Null;
    int _leafCount = 0;
};

}  // namespace engine
