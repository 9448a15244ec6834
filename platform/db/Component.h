#pragma once

#include "DbExport.h"

#include <QString>
#include <vector>

namespace db {

// A named object with an owner. The owner keeps its components in creation
// order and destroys them with itself (last created first). Screens walk and
// restore their components by exact class name, so every concrete class
// answers its own ClassName().
class ORVEK_DB_EXPORT TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TComponent"); }

    const QString& Name() const { return name_; }
    virtual void SetName(const QString& name) { name_ = name; }
    long Tag() const { return tag_; }
    void SetTag(long tag) { tag_ = tag; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    // Case-insensitive, among the directly owned components.
    TComponent* FindComponent(const QString& name) const;

    // Destroys every owned component, last created first.
    void DestroyComponents();

protected:
    // Called on the owner when a component it owns is being destroyed.
    virtual void ComponentRemoved(TComponent*) {}

private:
    void insertComponent(TComponent* c) { components_.push_back(c); }
    void removeComponent(TComponent* c);

    QString name_;
    long tag_ = 0;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
};

} // namespace db
