// Test stand-in for the platform type of the same name.
package android.os;

public class Bundle {}
