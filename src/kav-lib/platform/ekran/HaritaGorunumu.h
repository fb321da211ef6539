#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The embedded web view of the map pages: loads local HTML, calls one script function with
// one text argument and reports a finished load and the messages of a named channel. The
// stack carries no web engine, so the real view says that the map cannot be shown; tests
// install a recording view through the factory.
class HaritaGorunumu : public QWidget
{
    Q_OBJECT
public:
    using Uretici = std::function<HaritaGorunumu *(QWidget *parent)>;

    explicit HaritaGorunumu(QWidget *parent = nullptr) : QWidget(parent) { }

    virtual void htmlYukle(const QString &html) = 0;
    virtual void kanalKaydet(const QString &kanal) = 0;
    // Runs fonksiyon(arguman): the argument goes in as one quoted string, never as script.
    virtual void fonksiyonCagir(const QString &fonksiyon, const QString &arguman) = 0;

    // The script text of such a call: the function name must be a plain identifier.
    static QString cagriMetni(const QString &fonksiyon, const QString &arguman);

    static HaritaGorunumu *olustur(QWidget *parent);
    static void ureticiAyarla(Uretici u); // empty restores the real view

Q_SIGNALS:
    void yuklemeBitti();
    void mesajGeldi(const QString &kanal, const QString &mesaj);
};
