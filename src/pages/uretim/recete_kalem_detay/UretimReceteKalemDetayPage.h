#pragma once

#include <QVariantMap>
#include <QWidget>

// One recipe line under edit. The page works on a copy: a dismissed modal leaves the
// editor's line as it was, the check mark hands the copy back.
class UretimReceteKalemDetayPageState
{
public:
    explicit UretimReceteKalemDetayPageState(QVariantMap detay);

    const QVariantMap &detay() const { return m_detay; }
    void satirTuruSec(const QVariant &id);
    // An empty text keeps the last number; a text that is no number stores 0.
    void miktarYaz(const QString &metin);
    void fireYaz(const QString &metin);
    void aciklamaYaz(const QString &metin);
    void ozelKodYaz(const QString &metin);

    // A number as the field shows it, 0 when missing.
    static QString sayiMetni(const QVariant &v);

private:
    QVariantMap m_detay;
};

class UretimReceteKalemDetayPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimReceteKalemDetayPage(QVariantMap detay, QWidget *parent = nullptr);
    UretimReceteKalemDetayPageState &state() { return m_state; }
    void onayla();

private:
    UretimReceteKalemDetayPageState m_state;
};
