#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The bridge to the personnel map page: load the page, call one of its functions with one
// text, and hear when the page has loaded and when its map is ready ("mapHazir"). The
// program installs a native view; tests install a recording fake through the factory.
class PersonelHaritasi : public QObject
{
    Q_OBJECT
public:
    using Uretici = std::function<std::unique_ptr<PersonelHaritasi>()>;

    virtual void htmlYukle(const QString &html) = 0;
    // The text reaches the function as its one argument, never as script.
    virtual void cagir(const QString &fonksiyon, const QString &metin) = 0;
    // The widget that shows the map; null when there is none to show.
    virtual QObject *gorunum() { return nullptr; }

    // The installed maker's bridge; without one, a bridge that drops every call.
    static std::unique_ptr<PersonelHaritasi> olustur();
    static void ureticiAyarla(Uretici u);

Q_SIGNALS:
    void yuklendi();
    void mapHazir(const QString &arguman);
};
