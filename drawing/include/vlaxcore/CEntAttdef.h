#pragma once
// The attribute definition entity and its memento.

#include <vlaxcore/CEntText.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntAttdef;

// Undo state of an attribute definition: the text, default value, prompt
// and flags.
class VLAXCORE_EXPORT CEntAttdefMemento : public CEntTextMemento {
 public:
  // The text as for a text, then exact value, prompt and equal flags.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }

 private:
  friend class CEntAttdef;
  explicit CEntAttdefMemento(const CEntAttdef& ent);

  String value_;
  String prompt_;
  int32_t flags_;
};

// A field template of a block, in block coordinates; kind 7. The text's
// string is the tag. The flags are copied into the attributes made from it
// and not interpreted here.
class VLAXCORE_EXPORT CEntAttdef : public CEntText {
 public:
  // The text part as for a text, then value, prompt and flags.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  short getType() const override { return 7; }
  IEntDerivedMemento* createDerivedMemento() const override;
  void accept(IEntVisitor& visitor) override;

  const String& getTag() const { return getText().getContext().getString(); }
  // Recomputes the box.
  void setTag(const String& tag) { setString(tag); }
  const String& getValue() const { return value_; }
  void setValue(const String& value) { value_ = value; }
  const String& getPrompt() const { return prompt_; }
  void setPrompt(const String& prompt) { prompt_ = prompt; }
  int32_t getFlags() const { return flags_; }
  void setFlags(int32_t flags) { flags_ = flags; }

 protected:
  friend class CEntFactory;
  // `text` holds the tag.
  CEntAttdef(int32_t handle, CLayer* layer, CLtype* ltype, short color, const TEXT_3D& text,
             const String& value, const String& prompt, int32_t flags);
  CEntAttdef(const CEntAttdef& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  String value_;
  String prompt_;
  int32_t flags_;
};
