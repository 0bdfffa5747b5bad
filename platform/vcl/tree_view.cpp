/*
 * Keeps a tree of nodes alongside the rows of a QTreeWidget. Each parent owns its child nodes,
 * each node owns one row, and the row points back to its node so that Qt's items can be turned
 * into nodes. Changes of selection meet in CurrentChanged(), which compares with the last reported
 * node and fires OnChange on a difference. Code that removes nodes raises updating_ to hold this
 * back until the tree is consistent.
 */
#include "platform/vcl/tree_view.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "platform/vcl/image.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {
QString Q(const AnsiString& s) {
  return QString::fromStdString(s.str());
}
}  // namespace

class TreeRow : public QTreeWidgetItem {
 public:
  explicit TreeRow(TTreeNode* node) : node_(node) {}
  TTreeNode* Node() const { return node_; }

 private:
  TTreeNode* node_;
};

TTreeNode::TTreeNode(TTreeView* tree, TTreeNode* parent)
    : tree_(tree), parent_(parent), row_(new TreeRow(this)) {}

TTreeNode::~TTreeNode() {
  // Children must go first: deleting a QTreeWidgetItem also deletes its child items, and each
  // child node would then delete its row a second time. Members are destroyed only after this
  // body, so the clear has to be explicit.
  children_.clear();
  delete row_;
}

AnsiString TTreeNode::Text() const {
  return AnsiString(row_->text(0).toStdString());
}
void TTreeNode::SetText(const AnsiString& value) {
  row_->setText(0, Q(value));
}

void TTreeNode::SetImageIndex(int value) {
  image_index_ = value;
  UpdateIcon();
}

void TTreeNode::UpdateIcon() {
  TImageList* images = tree_->images_;
  // An index outside the image list, including a negative one, shows no icon.
  if (images && image_index_ >= 0 && image_index_ < images->Count()) {
    row_->setIcon(0, QIcon(images->Pixmap(image_index_)));
  } else {
    row_->setIcon(0, QIcon());
  }
}

bool TTreeNode::Selected() const {
  return tree_->Selected() == this;
}

void TTreeNode::SetSelected(bool value) {
  if (value) {
    tree_->SetSelected(this);
  } else if (Selected()) {
    tree_->SetSelected(nullptr);
  }
}

// The list that owns this node: its parent's children, or the top-level list when it has no
// parent.
std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const {
  return parent_ ? parent_->children_ : tree_->items_.top_;
}

int TTreeNode::Index() const {
  auto& list = Siblings();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  return children_[static_cast<std::size_t>(index)].get();
}

void TTreeNode::Expand(bool recurse) {
  row_->setExpanded(true);
  if (recurse) {
    for (auto& c : children_) c->Expand(true);
  }
}

void TTreeNode::Collapse(bool recurse) {
  row_->setExpanded(false);
  if (recurse) {
    for (auto& c : children_) c->Collapse(true);
  }
}

void TTreeNode::Delete() {
  tree_->items_.Delete(this);
}

// Each Delete() erases the node from children_, so the loop ends; working from the back avoids
// shifting the others.
void TTreeNode::DeleteChildren() {
  while (!children_.empty()) tree_->items_.Delete(children_.back().get());
}

TTreeNodes::~TTreeNodes() {
  ++tree_->updating_;
  top_.clear();
  --tree_->updating_;
}

// The new node goes to the end of the sibling's list, not next to it; a null sibling adds at the
// top level.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const AnsiString& text) {
  return AddChild(sibling ? sibling->parent_ : nullptr, text);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const AnsiString& text, void* data) {
  TTreeNode* node = Add(sibling, text);
  node->data_ = data;
  return node;
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const AnsiString& text) {
  auto node = std::unique_ptr<TTreeNode>(new TTreeNode(tree_, parent));
  TTreeNode* raw = node.get();
  raw->SetText(text);
  if (parent) {
    parent->children_.push_back(std::move(node));
    // The row joins the widget under the parent's row, so both trees keep the same shape and
    // order.
    parent->row_->addChild(raw->row_);
  } else {
    top_.push_back(std::move(node));
    tree_->tree_->addTopLevelItem(raw->row_);
  }
  return raw;
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const AnsiString& text, void* data) {
  TTreeNode* node = AddChild(parent, text);
  node->data_ = data;
  return node;
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (!node) return;
  // Removing the current row makes Qt pick another and signal it at once; the raised counter keeps
  // handlers from running halfway through.
  ++tree_->updating_;
  auto& list = node->Siblings();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == node; });
  bool lost_selection = false;
  // Walks up from the last reported node, because deleting an ancestor takes it along: with C
  // selected under B under A, deleting A is found at the third step.
  for (TTreeNode* s = tree_->last_selected_; s; s = s->parent_) {
    if (s == node) lost_selection = true;
  }
  // Cleared before the erase, or CurrentChanged() would compare against a freed node, whose
  // address a new node might reuse.
  if (lost_selection) tree_->last_selected_ = nullptr;
  if (it != list.end()) list.erase(it);
  --tree_->updating_;
  tree_->CurrentChanged();
}

void TTreeNodes::Clear() {
  ++tree_->updating_;
  tree_->last_selected_ = nullptr;
  top_.clear();
  --tree_->updating_;
  tree_->CurrentChanged();
}

// Counts nodes at every depth, not just the top level.
int TTreeNodes::Count() const {
  int n = 0;
  std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk = [&](auto& list) {
    for (auto& c : list) {
      ++n;
      walk(c->children_);
    }
  };
  walk(top_);
  return n;
}

// Numbers nodes from 0 in display order, each parent before its children: with A holding B and C,
// followed by D, index 2 is C and 3 is D. A negative index matches nothing and throws.
TTreeNode* TTreeNodes::Item(int absolute_index) const {
  int n = 0;
  TTreeNode* found = nullptr;
  std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk = [&](auto& list) {
    for (auto& c : list) {
      // Stops the outer levels too once a nested walk has found the node.
      if (found) return;
      if (n++ == absolute_index) {
        found = c.get();
        return;
      }
      walk(c->children_);
    }
  };
  walk(top_);
  if (!found) throw EListError(AnsiString::Format("List index out of bounds (%d)", absolute_index));
  return found;
}

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), tree_(new QTreeWidget), items_(this) {
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetWidget(tree_, tree_->viewport());
  QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_,
                   [this](QTreeWidgetItem*, QTreeWidgetItem*) { CurrentChanged(); });
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_,
                   [this](QTreeWidgetItem*, int) { Fire(OnClick, this); });
}

TTreeView::~TTreeView() {
  // Never lowered again, so no OnChange fires while the view is torn down. The nodes are cleared
  // in this body because a QTreeWidget deletes the rows it still holds when it is destroyed.
  ++updating_;
  DestroyComponents();
  items_.top_.clear();
}

TTreeNode* TTreeView::NodeOfItem(QTreeWidgetItem* item) const {
  // The cast relies on the widget holding only TreeRow items, which is what AddChild() puts there.
  auto* row = static_cast<TreeRow*>(item);
  return row ? row->Node() : nullptr;
}

TTreeNode* TTreeView::Selected() const {
  return NodeOfItem(tree_->currentItem());
}

void TTreeView::SetSelected(TTreeNode* node) {
  if (node) {
    tree_->setCurrentItem(node->row_);
  } else {
    tree_->setCurrentItem(nullptr);
  }
  // Qt's signal may already have reported this change; the comparison with last_selected_ then
  // makes this call do nothing.
  CurrentChanged();
}

void TTreeView::SetImages(TImageList* images) {
  images_ = images;
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(std::vector<std::unique_ptr<TTreeNode>>&)> walk = [&](auto& list) {
    for (auto& c : list) {
      c->UpdateIcon();
      walk(c->children_);
    }
  };
  walk(items_.top_);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
  return NodeOfItem(tree_->itemAt(QPoint(x, y)));
}

void TTreeView::CurrentChanged() {
  if (updating_ || Destroying()) return;
  TTreeNode* now = Selected();
  if (now == last_selected_) return;
  // Stored before the event, so a handler that changes the selection is compared with the new node
  // and not the old one.
  last_selected_ = now;
  Fire(OnChange, this, now);
}

}  // namespace vcl
