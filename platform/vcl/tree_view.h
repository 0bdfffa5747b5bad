#pragma once
// TTreeView: nodes with a text, a data pointer and image indexes. Nodes are
// added as children or siblings and deleted with their children; a change
// of the selected node fires OnChange.

#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vcl {

class TTreeView;
class TTreeNodes;
class TImageList;
class TreeRow;

class TTreeNode {
 public:
  ~TTreeNode();
  AnsiString Text() const;
  void SetText(const AnsiString& value);
  void* Data() const { return data_; }
  void SetData(void* value) { data_ = value; }
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int value);
  int SelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int value) { selected_index_ = value; }
  bool Selected() const;
  void SetSelected(bool value);
  // Position among the parent's children (or the top-level nodes).
  int Index() const;
  int Count() const { return static_cast<int>(children_.size()); }
  TTreeNode* Item(int index) const;
  TTreeNode* Parent() const { return parent_; }
  void Expand(bool recurse);
  void Collapse(bool recurse);
  // Frees the node with its children.
  void Delete();
  void DeleteChildren();

 private:
  friend class TTreeNodes;
  friend class TTreeView;
  TTreeNode(TTreeView* tree, TTreeNode* parent);
  std::vector<std::unique_ptr<TTreeNode>>& Siblings() const;
  void UpdateIcon();

  TTreeView* tree_;
  TTreeNode* parent_;
  TreeRow* row_;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  void* data_ = nullptr;
  int image_index_ = -1;
  int selected_index_ = -1;
};

class TTreeNodes {
 public:
  explicit TTreeNodes(TTreeView* tree) : tree_(tree) {}
  ~TTreeNodes();
  // A new last sibling of `sibling` (a top-level node when it is null).
  TTreeNode* Add(TTreeNode* sibling, const AnsiString& text);
  TTreeNode* AddObject(TTreeNode* sibling, const AnsiString& text, void* data);
  // A new last child of `parent` (a top-level node when it is null).
  TTreeNode* AddChild(TTreeNode* parent, const AnsiString& text);
  TTreeNode* AddChildObject(TTreeNode* parent, const AnsiString& text, void* data);
  void Delete(TTreeNode* node);
  void Clear();
  // Every node, depth first, as the VCL counts them.
  int Count() const;
  TTreeNode* Item(int absolute_index) const;

 private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeView* tree_;
  std::vector<std::unique_ptr<TTreeNode>> top_;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;

  TTreeNodes* Items() { return &items_; }
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);
  void SetToolTips(bool value) { tool_tips_ = value; }
  void SetImages(TImageList* images);
  TImageList* Images() const { return images_; }
  TTreeNode* GetNodeAt(int x, int y) const;
  QTreeWidget* Tree() const { return tree_; }

  TTVChangedEvent OnChange;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  TTreeNode* NodeOfItem(QTreeWidgetItem* item) const;
  void CurrentChanged();

  QTreeWidget* tree_;
  TTreeNodes items_;
  TImageList* images_ = nullptr;
  TTreeNode* last_selected_ = nullptr;
  bool tool_tips_ = true;
  int updating_ = 0;
};

}  // namespace vcl
