// A host class with none of the methods the library looks for.
package org.vizedavere.bridgetest;

public class BareHost {}
