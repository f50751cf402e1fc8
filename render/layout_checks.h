#pragma once
// Checks only a built tree can answer, told as warnings: names given twice in a window.

class CControlUI;

// Walks the tree below root (as painted); does nothing unless warnings are collected.
void CheckLaidOutTree(CControlUI& root);
