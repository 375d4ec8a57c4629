/*
 * Keeps a doubly linked list of untyped data pointers with one built-in cursor, which steps,
 * searches, insertions and removals share and move. Insertions meet in LinkBetween and removals in
 * JListRemoveCurrent, which between them keep the end pointers, the neighbours' links and the
 * count in agreement. A null cursor means no position, and a step from there starts again at an
 * end. The list owns its nodes but not the data they point to. Since the cursor belongs to the
 * list, nested walks over one list disturb each other.
 */
#include "core/list.h"

#include "core/memory.h"

namespace {

// The links are left unset here; LinkBetween fills them in.
JListNode* NewNode(void* data) {
    auto* node = static_cast<JListNode*>(JAlloc(sizeof(JListNode)));
    node->data = data;
    return node;
}

// A stored null pointer gives the same answer as no node, so callers that store nulls must look at
// the cursor node to tell them apart.
void* DataOf(const JListNode* node) { return node ? node->data : nullptr; }

// Links `node` between two neighbours (null at an end) and makes it the
// cursor.
void LinkBetween(JList* list, JListNode* node, JListNode* previous, JListNode* next) {
    node->previous = previous;
    node->next = next;
    if (previous) previous->next = node;
    else list->first = node;
    if (next) next->previous = node;
    else list->last = node;
    ++list->count;
    list->current = node;
}

} // namespace

JList* JNewList() {
    auto* list = static_cast<JList*>(JAlloc(sizeof(JList)));
    *list = JList{};
    return list;
}

JList* JTryNewList() {
    auto* list = static_cast<JList*>(JTryAlloc(sizeof(JList)));
    if (list) *list = JList{};
    return list;
}

std::uint16_t JListCount(const JList* list) { return list->count; }

void* JListFirst(JList* list) { return DataOf(list->current = list->first); }

void* JListLast(JList* list) { return DataOf(list->current = list->last); }

// Stepping past the last node clears the cursor, and the next call starts over: A, B, null, A. A
// loop must therefore stop at the first null.
void* JListNext(JList* list) {
    list->current = list->current ? list->current->next : list->first;
    return DataOf(list->current);
}

void* JListPrevious(JList* list) {
    list->current = list->current ? list->current->previous : list->last;
    return DataOf(list->current);
}

void* JListCurrent(const JList* list) { return DataOf(list->current); }

void* JListReplaceCurrent(JList* list, void* data) {
    if (!list->current) return nullptr;
    void* old = list->current->data;
    list->current->data = data;
    return old;
}

// Without a cursor the position is the gap between the last node and the
// first (where JListNext and JListPrevious start), so an insertion there
// keeps the existing nodes linked.
void JListInsertAfter(JList* list, void* data) {
    JListNode* at = list->current;
    // Without a cursor the new node gets no predecessor and becomes the first one.
    LinkBetween(list, NewNode(data), at, at ? at->next : list->first);
}

void JListInsertBefore(JList* list, void* data) {
    JListNode* at = list->current;
    // Without a cursor the new node gets no successor and becomes the last one.
    LinkBetween(list, NewNode(data), at ? at->previous : list->last, at);
}

void JListAppend(JList* list, void* data) {
    // Puts the cursor on the last node, so the insertion lands at the end; in an empty list it
    // stays null and the node becomes both first and last.
    JListLast(list);
    JListInsertAfter(list, data);
}

void JListPrepend(JList* list, void* data) {
    JListFirst(list);
    JListInsertBefore(list, data);
}

bool JListTryAppend(JList* list, void* data) {
    // Allocating before touching the list leaves links, count and cursor as they were on failure.
    auto* node = static_cast<JListNode*>(JTryAlloc(sizeof(JListNode)));
    if (!node) return false;
    node->data = data;
    LinkBetween(list, node, list->last, nullptr);
    return true;
}

JListNode* JListAppendNode(JList* list, void* data) {
    JListAppend(list, data);
    // Works because LinkBetween leaves the cursor on the new node. The pointer is valid until that
    // node is removed.
    return list->current;
}

void* JListRemoveCurrent(JList* list) {
    JListNode* node = list->current;
    if (!node) return nullptr;
    void* data = node->data;
    --list->count;
    if (node->previous) node->previous->next = node->next;
    else list->first = node->next;
    if (node->next) node->next->previous = node->previous;
    else list->last = node->previous;
    // The cursor moves on to the following node, read before the node is freed. When removing
    // during a walk, continue with JListCurrent: after B leaves A, B, C the cursor is on C, and
    // JListNext would skip it.
    list->current = node->next;
    JFree(node);
    return data;
}

JListNode* JListCurrentNode(const JList* list) { return list->current; }

void* JListSetCurrentNode(JList* list, JListNode* node) { return DataOf(list->current = node); }

// `node` must belong to `list`, whose count and end pointers are the ones adjusted.
void* JListRemoveNode(JList* list, JListNode* node) {
    JListSetCurrentNode(list, node);
    return JListRemoveCurrent(list);
}

// The cursor's own node is tested first, so step past a match before searching on. A failed search
// leaves the cursor null.
bool JListFindOn(JList* list, void* key, JListPredicate predicate) {
    for (; list->current; list->current = list->current->next)
        if (predicate(key, list->current->data)) return true;
    return false;
}

bool JListFind(JList* list, void* key, JListPredicate predicate) {
    JListFirst(list);
    return JListFindOn(list, key, predicate);
}

void* JListTake(JList* list, void* key, JListPredicate predicate) {
    return JListFind(list, key, predicate) ? JListRemoveCurrent(list) : nullptr;
}

bool JSamePointer(void* key, void* data) { return key == data; }

void JListClear(JList* list, void (*function)(void* data)) {
    while (list->count > 0) {
        // Each item is unlinked before `function` sees it, and the count is read anew each round,
        // so items the function adds are cleared too.
        JListFirst(list);
        void* data = JListRemoveCurrent(list);
        if (function) function(data);
    }
}

void JFreeData(void* data) { JFree(data); }

void JDisposeList(JList* list) {
    // Frees the nodes only; data that needs releasing must go through JListClear with a function
    // first.
    JListClear(list, nullptr);
    JFree(list);
}
