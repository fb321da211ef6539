#pragma once

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// The inspection values being edited; without given values the defaults of now.
class TupMuayeneParametrePageState : public QObject
{
    Q_OBJECT
public:
    explicit TupMuayeneParametrePageState(std::optional<QVariantMap> degerler, QObject *parent = nullptr);

    bool isaretli(const QString &anahtar) const;
    void isaretYaz(const QString &anahtar, bool acik);
    // A comma is the decimal point; what reads as no number stores 0.
    // The measure field's value; the field refuses junk and keeps the last good one.
    void olcumYaz(const QString &anahtar, double olcum);
    void metinYaz(const QString &anahtar, const QString &metin);

    QVariantMap degerler;

Q_SIGNALS:
    void degisti();
};

// Hands back the values map on its check button, nothing when left otherwise.
class TupMuayeneParametrePage : public QWidget
{
    Q_OBJECT
public:
    explicit TupMuayeneParametrePage(std::optional<QVariantMap> degerler = std::nullopt, QWidget *parent = nullptr);
    ~TupMuayeneParametrePage() override;

    TupMuayeneParametrePageState &state() { return *m_state; }

private:
    void ciz();
    QWidget *getCheckBox(const QString &etiket, const QString &anahtar);

    std::unique_ptr<TupMuayeneParametrePageState> m_state;
    QVBoxLayout *m_kutular = nullptr;
};

// The cylinder lines of an entry; a tap hands back the line a retail line belongs to.
class TupMuayenePerakendeIliskilendirmePage : public QWidget
{
    Q_OBJECT
public:
    explicit TupMuayenePerakendeIliskilendirmePage(QList<QVariantMap> tupSatirlari, QWidget *parent = nullptr);
};
