/*
 * Settles draw order between two transforms by lifting the deeper one to the other's depth, then
 * climbing both until their parents match.
 */
#include "engine/ui/UIHierarchy.h"
#include "engine/core/GameObject.h"

namespace qf {
namespace {
int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}
}  // namespace

bool UIHierarchy::Before(const Transform* a, const Transform* b) {
    if (a == b) return false;
    int da = Depth(a), db = Depth(b);
    // An ancestor comes before its descendants.
    const Transform* x = a;
    const Transform* y = b;
    while (da > db) { x = x->parent(); --da; }
    while (db > da) { y = y->parent(); --db; }
    // Lifting b onto a means a is the ancestor; lifting a onto b gives false.
    if (x == y) return x == a;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->GetSiblingIndex() < y->GetSiblingIndex();
}

}  // namespace qf
