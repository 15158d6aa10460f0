// Debian's OpenCASCADE 7.6 development files lack this header, which Poly_ArrayOfNodes.hxx and
// Poly_ArrayOfUVNodes.hxx include (and through them BRep_Tool.hxx and the primitive makers).
// This stand-in, our own, declares just what those two headers need so that they compile; the
// generator never touches a triangulation, so nothing here ever runs. Searched after the real
// include folder: a package that ships the header wins.
#pragma once

#include <Standard_Integer.hxx>
#include <Standard_TypeDef.hxx>

#include <utility>

template <int TheAlignment = 16>
class NCollection_AliasedArray {
 public:
  explicit NCollection_AliasedArray(Standard_Integer theStride) : myStride(theStride) {}
  NCollection_AliasedArray(Standard_Integer theStride, Standard_Integer theLength)
      : myStride(theStride), mySize(theLength) {}
  template <typename Type>
  NCollection_AliasedArray(const Type& theBegin, Standard_Integer theLength)
      : myData(reinterpret_cast<Standard_Byte*>(const_cast<Type*>(&theBegin))),
        myStride(static_cast<Standard_Integer>(sizeof(Type))),
        mySize(theLength) {}
  NCollection_AliasedArray(NCollection_AliasedArray&& theOther) noexcept
      : myData(std::exchange(theOther.myData, nullptr)),
        myStride(theOther.myStride),
        mySize(std::exchange(theOther.mySize, 0)) {}

  NCollection_AliasedArray& Move(NCollection_AliasedArray& theOther) {
    myData = std::exchange(theOther.myData, nullptr);
    myStride = theOther.myStride;
    mySize = std::exchange(theOther.mySize, 0);
    return *this;
  }

  Standard_Boolean IsEmpty() const { return mySize == 0; }
  Standard_Integer Length() const { return mySize; }

  template <typename Type>
  const Type& Value(Standard_Integer theIndex) const {
    return *reinterpret_cast<const Type*>(myData + myStride * theIndex);
  }
  template <typename Type>
  Type& ChangeValue(Standard_Integer theIndex) {
    return *reinterpret_cast<Type*>(myData + myStride * theIndex);
  }

 protected:
  Standard_Byte* myData = nullptr;
  Standard_Integer myStride = 0;
  Standard_Integer mySize = 0;
};
