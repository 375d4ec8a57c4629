// A doubly linked list of data words with a cursor. The list owns its nodes,
// never the data. Iteration: take JListFirst, and while it is not null use it
// and take JListNext (so lists walked this way never hold null data).
#pragma once

#include <cstdint>

struct JListNode {
    void* data;
    JListNode* next;
    JListNode* previous;
};

struct JList {
    JListNode* first; // null when empty
    JListNode* last; // null when empty
    JListNode* current; // the cursor; null when there is none
    std::uint16_t count;
};

// Predicate for the searches: true when `data` is the one wanted.
using JListPredicate = bool (*)(void* key, void* data);

// A new, empty list (every field zero).
JList* JNewList();

// JNewList for a list the program can do without: null, not the end of the
// program, when the heap cannot give it (JTryAlloc).
JList* JTryNewList();

std::uint16_t JListCount(const JList* list);

// Cursor := first / last node; its data, or null when the list is empty.
void* JListFirst(JList* list);
void* JListLast(JList* list);

// Cursor := the cursor's next (or first when there is no cursor); its data,
// or null when it ran off the end, leaving no cursor.
void* JListNext(JList* list);

// The mirror of JListNext.
void* JListPrevious(JList* list);

// The cursor's data, or null when there is no cursor.
void* JListCurrent(const JList* list);

// Stores `data` in the cursor node and returns the old data; with no cursor
// returns null and changes nothing.
void* JListReplaceCurrent(JList* list, void* data);

// A new node after / before the cursor node, which becomes the cursor. With
// no cursor, InsertAfter puts it first and InsertBefore last (the cursorless
// position lies between the last node and the first).
void JListInsertAfter(JList* list, void* data);
void JListInsertBefore(JList* list, void* data);

// New last / first node, which becomes the cursor.
void JListAppend(JList* list, void* data);
void JListPrepend(JList* list, void* data);

// JListAppend for a list whose growth may fail (the animation stream's
// blocks): false, the list unchanged, when no node can be had (JTryAlloc).
bool JListTryAppend(JList* list, void* data);

// JListAppend, returning the new node so that its owner can remove it later
// without a search (JListRemoveNode).
JListNode* JListAppendNode(JList* list, void* data);

// Unlinks and releases the cursor node and returns its data; the following
// node becomes the cursor (none after the last). With no cursor: null.
void* JListRemoveCurrent(JList* list);

JListNode* JListCurrentNode(const JList* list);

// Cursor := `node` (a node of this list, or null); its data or null.
void* JListSetCurrentNode(JList* list, JListNode* node);

// JListSetCurrentNode, then JListRemoveCurrent.
void* JListRemoveNode(JList* list, JListNode* node);

// From the cursor on, asks `predicate(key, data)` of each node until one
// accepts: true with the cursor on it; false with no cursor (also at once
// when there is no cursor).
bool JListFindOn(JList* list, void* key, JListPredicate predicate);

// JListFirst, then JListFindOn.
bool JListFind(JList* list, void* key, JListPredicate predicate);

// JListFind, and when found JListRemoveCurrent; the data or null.
void* JListTake(JList* list, void* key, JListPredicate predicate);

// True when key equals data: finds a known pointer.
bool JSamePointer(void* key, void* data);

// Removes every node from the first on, calling `function(data)` after each
// removal; the list record stays, empty.
void JListClear(JList* list, void (*function)(void* data));

// JFree for JListClear on lists that own their data.
void JFreeData(void* data);

// Removes every node without touching the data and releases the record.
void JDisposeList(JList* list);
